#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/language/parser.h"
#include "platform/query/query_tree.h"

namespace norvex::sql {

// The expressions of SQL: those of the language with predicates, aggregates, subqueries and parameters. It
// notes what the clauses need to know of them: their names, their equalities and their operands of AND.
class TermParser : public ExpressionParser {
 public:
  Term ParseTerm();

 protected:
  // The SELECT that is being read, and what its current clause allows.
  struct Context {
    Select* select = nullptr;
    bool allowsAggregates = false;
    bool allowsItemNames = false;
  };

  // Without data, a parameter need not exist.
  TermParser(Runtime& runtime, TokenStream& tokens, bool withData)
      : ExpressionParser(tokens, TextMatch::kShorter), runtime_(runtime), withData_(withData) {}

  virtual std::shared_ptr<Query> ParseQuery() = 0;

  void ParseConditions(std::vector<Condition>& conditions);
  bool AtSubquery() const;
  std::shared_ptr<Query> ParseSubquery();  // with its parentheses
  // Of an expression of the language that must not depend on the rows.
  Value ParseValueInParentheses();

  Runtime& runtime_;
  bool withData_;
  Context context_;
  std::vector<std::shared_ptr<Reference>> names_;  // those that are not bound yet

 private:
  // A stretch of the statement: its text and its part of `names_`.
  struct Extent {
    std::string_view text;
    size_t firstName = 0;
    size_t endName = 0;
  };
  struct Facts {
    std::optional<Extent> extent;
    Nodes conjuncts;
    Nodes sides;  // of an equality
    TextMatch match = TextMatch::kShorter;
  };

  NodePtr ParseOperand() override;
  NodePtr ParseOwnPrimary() override;
  NodePtr ParseOwnComparison(const NodePtr& left) override;
  NodePtr OnName(std::string qualifier, std::string name) override;
  NodePtr OnComparison(Comparison comparison, NodePtr left, NodePtr right) override;
  NodePtr OnConnection(Connective connective, Nodes operands) override;

  Term TermOf(const NodePtr& node, const Extent& extent) const;
  void AddConditions(const NodePtr& node, const Extent& enclosing, std::vector<Condition>& conditions);
  NodePtr NoteUpToHere(const NodePtr& first, NodePtr node);
  std::shared_ptr<Reference> AddName(std::string qualifier, std::string name);

  NodePtr ParseParameter();
  NodePtr ParseCall();
  NodePtr ParseAggregate(Aggregate::Function function, std::string_view prefix);
  NodePtr ParseRecordFunction(Reference::Kind kind);
  NodePtr ParseEvaluate();
  std::shared_ptr<Query> ParseOneColumnSubquery();
  NodePtr ParsePredicate(const NodePtr& left);
  NodePtr ParseIn(const NodePtr& left);
  NodePtr ParseBetween(const NodePtr& left);
  NodePtr ParseLike(const NodePtr& left);

  std::map<NodePtr, Facts> facts_;
};

}  // namespace norvex::sql
