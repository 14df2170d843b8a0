/*
 * Builds a tree of nodes from tokens by recursive descent. Each level reads its operands through
 * the next tighter one: OR, AND, NOT, comparison, the calculation ranks 0 to 2, sign and primary;
 * parentheses and arguments lead back to the top. All levels take tokens from one shared stream
 * and decide by the next token, without going back. The nesting is counted in depth_, and the
 * virtual hooks let a derived parser step in before the language's own rules apply.
 */
#include "platform/language/parser.h"

#include "platform/language/date_literal.h"
#include "platform/language/forms.h"
#include "platform/language/names.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"

namespace norvex {
namespace {

constexpr int kMaxDepth = 128;

constexpr std::pair<std::string_view, Comparison> kComparisons[] = {
    {"=", Comparison::kEqual},           {"==", Comparison::kIdentical},      {"<>", Comparison::kNotEqual},
    {"!=", Comparison::kNotEqual},       {"#", Comparison::kNotEqual},        {"<", Comparison::kLess},
    {"<=", Comparison::kLessOrEqual},    {"=<", Comparison::kLessOrEqual},    {">", Comparison::kGreater},
    {">=", Comparison::kGreaterOrEqual}, {"=>", Comparison::kGreaterOrEqual}, {"$", Comparison::kContainedIn},
};

// A higher rank binds tighter. Ranks run from 0 to kHighestRank without a gap, since
// ParseCalculation() steps through them one by one; a new top rank must raise that constant too.
struct RankedOperator {
  std::string_view symbol;
  Operator operation;
  int rank;
};

constexpr int kHighestRank = 2;
constexpr RankedOperator kOperators[] = {
    {"+", Operator::kAdd, 0},    {"-", Operator::kSubtract, 0},  {"*", Operator::kMultiply, 1},
    {"/", Operator::kDivide, 1}, {"%", Operator::kRemainder, 1}, {"^", Operator::kPower, 2},
    {"**", Operator::kPower, 2},
};

std::optional<Comparison> AcceptComparison(TokenStream& tokens) {
  for (const auto& [symbol, comparison] : kComparisons) {
    if (tokens.Accept(symbol)) return comparison;
  }
  return std::nullopt;
}

// A token of another rank stays in the stream: while rank 1 reads the 2 * 3 of 2 * 3 + 4, the "+"
// is left for rank 0.
std::optional<Operator> AcceptOperator(TokenStream& tokens, int rank) {
  for (const RankedOperator& candidate : kOperators) {
    if (candidate.rank == rank && tokens.Accept(candidate.symbol)) return candidate.operation;
  }
  return std::nullopt;
}

}  // namespace

NodePtr ExpressionParser::OnName(std::string qualifier, std::string name) {
  return MakeName(std::move(qualifier), std::move(name));
}

NodePtr ExpressionParser::OnComparison(Comparison comparison, NodePtr left, NodePtr right) {
  return MakeComparison(comparison, std::move(left), std::move(right), match_);
}

NodePtr ExpressionParser::OnConnection(Connective connective, Nodes operands) {
  return MakeConnection(connective, std::move(operands));
}

// Evaluating and destroying a tree recurse as deeply as it is nested.
void ExpressionParser::Deepen() {
  // This only counts up. ParseTarget(), ParseNegation() and ParseSigned() put depth_ back when
  // they return, so operands side by side do not add up.
  if (++depth_ > kMaxDepth) throw Error("the expression is nested too deeply");
}

NodePtr ExpressionParser::ParseExpression() {
  return ParseConnection(Connective::kOr);
}

NodePtr ExpressionParser::ParseOperand() {
  return ParseCalculation(0);
}

NodePtr ExpressionParser::ParseTarget() {
  const auto restore = Temporarily(depth_, depth_ + 1);
  // The flag makes brackets after a name mean a subscript: x(1) is an element here, but a function
  // call within an expression.
  return ParseMembers(tokens_.Is(".") ? MakeWithObject() : ParseNamed(true));
}

// Serves both connectives: the OR level reads AND levels, and these read negations, so a OR b AND
// c becomes OR(a, AND(b, c)). The operands of one level lie side by side in a list, so a long
// chain adds no depth.
NodePtr ExpressionParser::ParseConnection(Connective connective) {
  const bool isOr = connective == Connective::kOr;
  Nodes operands;
  do {
    operands.push_back(isOr ? ParseConnection(Connective::kAnd) : ParseNegation());
  } while (tokens_.Accept(isOr ? "OR" : "AND"));
  // A lone operand is passed up as it is; OnConnection() sees two operands or more.
  return operands.size() == 1 ? operands.front() : OnConnection(connective, std::move(operands));
}

NodePtr ExpressionParser::ParseNegation() {
  // Sets depth_ to the value it has, just to get it put back on return. This also undoes what the
  // loop in ParseComparison() adds.
  const auto restore = Temporarily(depth_, int{depth_});
  if (!tokens_.Accept("NOT") && !tokens_.Accept("!")) return ParseComparison();
  Deepen();
  // NOT takes in the whole comparison after it: NOT a = b is NOT (a = b).
  return MakeNot(ParseNegation());
}

NodePtr ExpressionParser::ParseComparison() {
  NodePtr left = ParseOperand();
  // Comparisons group from the left: a = b = c compares the result of a = b with c. Each round
  // wraps the tree so far in another node, hence the count.
  for (;; Deepen()) {
    if (NodePtr own = ParseOwnComparison(left)) {
      left = std::move(own);
    } else if (const auto comparison = AcceptComparison(tokens_)) {
      left = OnComparison(*comparison, left, ParseOperand());
    } else {
      return left;
    }
  }
}

// Reads one rank, with the steps in source order: 8 - 3 - 2 has 8 as its first operand and the
// steps -3 and -2. In 1 + 2 * 3, the operand after "+" comes from rank 1 and is the finished
// product.
NodePtr ExpressionParser::ParseCalculation(int rank) {
  if (rank > kHighestRank) return ParseSigned();
  NodePtr first = ParseCalculation(rank + 1);
  std::vector<std::pair<Operator, NodePtr>> steps;
  while (const auto operation = AcceptOperator(tokens_, rank)) {
    steps.emplace_back(*operation, ParseCalculation(rank + 1));
  }
  return steps.empty() ? first : MakeCalculation(std::move(first), std::move(steps));
}

// A sign binds tighter than a power, for it is read below the highest rank: -2 ^ 2 is (0 - 2) ^ 2,
// which is 4.
NodePtr ExpressionParser::ParseSigned() {
  const auto restore = Temporarily(depth_, int{depth_});
  // Every parenthesis and argument leads back through here, so this one call limits their nesting
  // as well as that of signs.
  Deepen();
  if (tokens_.Accept("+")) return ParseSigned();
  if (tokens_.Accept("-")) return MakeCalculation(MakeConstant(0), {{Operator::kSubtract, ParseSigned()}});
  return ParsePrimary();
}

NodePtr ExpressionParser::ParsePrimary() {
  if (NodePtr own = ParseOwnPrimary()) return own;
  if (tokens_.Peek().kind == Token::kLiteral) return MakeConstant(tokens_.Next().value);
  if (tokens_.Accept("NULL")) return MakeConstant(Null{});
  // Reached when NOT stands where an operand is due, as in a = NOT b. It must come before the test
  // for a name, which would otherwise take the word for a variable.
  if (tokens_.Is("NOT") || tokens_.Is("!")) return ParseNegation();
  if (tokens_.Is("[")) return MakeConstant(tokens_.ReadEnclosed(']'));
  if (tokens_.Is("{")) return ParseDateLiteral(tokens_.ReadEnclosed('}'));
  if (tokens_.Is(".")) return ParseMembers(MakeWithObject());
  if (tokens_.AtName() && !tokens_.Is("AND") && !tokens_.Is("OR")) return ParseMembers(ParseNamed(false));
  if (tokens_.Is("\"") || tokens_.Is("'")) tokens_.Fail("a closing quote");
  if (!tokens_.Accept("(")) tokens_.Fail("a value");
  NodePtr inner = ParseExpression();
  tokens_.Expect(")");
  return inner;
}

NodePtr ExpressionParser::ParseNamed(bool target) {
  std::string qualifier;
  std::string name = tokens_.ExpectName();
  if (name == "THIS") return MakeThis();
  if (tokens_.Accept("::")) {
    // Naming the parent class's method is the older way to write DODEFAULT().
    tokens_.ExpectName();
    return MakeFunctionCall("DODEFAULT", AtArguments() ? ParseArguments() : Nodes());
  }
  // The first name turns into the qualifier and the one after the mark into the name: a.b gives
  // "A" and "B".
  if (tokens_.Accept(".") || tokens_.Accept("->")) qualifier = std::exchange(name, tokens_.ExpectName());
  if (!AtArguments()) return OnName(std::move(qualifier), std::move(name));
  // With arguments, a qualifier other than M is a variable that holds an object: a.b(1) is a call
  // of method b on it.
  if (!qualifier.empty() && qualifier != "M") return ParseMember(MakeName("M", qualifier), name);
  // Here the qualifier is empty or M. x[1] and m.x(1) are elements, while x(1) is a function call
  // unless it is a target.
  const bool element = tokens_.Is("[") || target || !qualifier.empty();
  Nodes arguments = ParseArguments();
  if (element) return MakeElement(MakeName("M", name), name, std::move(arguments));
  return MakeFunctionCall(name, std::move(arguments));
}

NodePtr ExpressionParser::ParseMember(const NodePtr& object, const std::string& name) {
  return AtArguments() ? MakeMethodCall(object, name, ParseArguments()) : MakeMember(object, name);
}

NodePtr ExpressionParser::ParseMembers(NodePtr object) {
  while (tokens_.Accept(".")) {
    // Each member wraps the object before it, so a.b.c.d grows deeper with every dot.
    Deepen();
    object = ParseMember(object, tokens_.ExpectName());
  }
  return object;
}

Nodes ExpressionParser::ParseArguments() {
  if (!AtArguments()) tokens_.Fail("an opening bracket");
  const std::string_view closer = tokens_.Next().text == "(" ? ")" : "]";
  Nodes arguments;
  if (tokens_.Accept(closer)) return arguments;
  do {
    arguments.push_back(ParseArgument(closer));
  } while (tokens_.Accept(","));
  tokens_.Expect(closer);
  return arguments;
}

NodePtr ExpressionParser::ParseArgument(std::string_view closer) {
  // An omitted argument counts as false, so f(,) passes two of them, while f() passes none.
  if (tokens_.Is(",") || tokens_.Is(closer)) return MakeConstant(false);
  return tokens_.Accept("@") ? MakeByReference(ParseSigned()) : ParseExpression();
}

NodePtr ParseExpression(std::string_view source) {
  TokenStream tokens(source);
  NodePtr node = ExpressionParser(tokens).ParseExpression();
  // The parser stops quietly at a token it cannot use; without this, the 2 in "1 2" would be
  // ignored.
  tokens.ExpectEnd();
  return node;
}

}  // namespace norvex
