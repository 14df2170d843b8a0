#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/language/lexer.h"
#include "platform/language/node.h"

namespace norvex {

// Reads expressions from a token stream and stops at the first token that continues none. A dialect such as
// SQL overrides the hooks. Macros must have been expanded.
class ExpressionParser {
 public:
  // Without a `match`, texts compare as SET EXACT says.
  explicit ExpressionParser(TokenStream& tokens, std::optional<TextMatch> match = std::nullopt)
      : tokens_(tokens), match_(match) {}
  virtual ~ExpressionParser() = default;

  NodePtr ParseExpression();
  // What a comparison has on either side: no comparison, NOT, AND or OR outside parentheses.
  virtual NodePtr ParseOperand();
  // Something to assign to: a name with its members and subscripts.
  NodePtr ParseTarget();
  // Arguments or subscripts, in parentheses or square brackets.
  bool AtArguments() const { return tokens_.Is("(") || tokens_.Is("["); }
  Nodes ParseArguments();

 protected:
  // Tried before every primary. Null, with no token taken, leaves it to the language.
  virtual NodePtr ParseOwnPrimary() { return nullptr; }
  // Tried after the left operand of a comparison, in the same way.
  virtual NodePtr ParseOwnComparison(const NodePtr& /*left*/) { return nullptr; }

  // "name" (the qualifier is empty), "alias.name" or "m.name", in upper case.
  virtual NodePtr OnName(std::string qualifier, std::string name);
  virtual NodePtr OnComparison(Comparison comparison, NodePtr left, NodePtr right);
  virtual NodePtr OnConnection(Connective connective, Nodes operands);

  TokenStream& Tokens() const { return tokens_; }

 private:
  NodePtr ParseConnection(Connective connective);
  NodePtr ParseNegation();
  NodePtr ParseComparison();
  NodePtr ParseCalculation(int rank);
  NodePtr ParseSigned();
  NodePtr ParsePrimary();
  NodePtr ParseNamed(bool target);
  NodePtr ParseMember(const NodePtr& object, const std::string& name);
  NodePtr ParseMembers(NodePtr object);
  NodePtr ParseArgument(std::string_view closer);
  void Deepen();

  TokenStream& tokens_;
  std::optional<TextMatch> match_;
  int depth_ = 0;
};

// The whole text as one expression.
NodePtr ParseExpression(std::string_view source);

}  // namespace norvex
