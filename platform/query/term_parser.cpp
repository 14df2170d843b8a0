/*
 * Turns the expressions of a query into terms, each a node with its source text and the names it
 * reads, and splits conditions at their ANDs. While the language's expression grammar is parsed,
 * the methods here supply what SQL adds: subqueries, aggregates, parameters and predicates. Names
 * are gathered in one list in reading order, and facts_ notes which stretch of text and of that
 * list a node covers. AddConditions() reads those facts afterwards, so a node has to be noted as
 * it is made. What a name or an aggregate belongs to follows from context_ at that moment.
 */
#include "platform/query/term_parser.h"

#include "platform/language/forms.h"
#include "platform/language/interpreter.h"
#include "platform/language/names.h"
#include "platform/query/predicates.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"

namespace norvex::sql {
namespace {

struct AggregateName {
  std::string_view name;
  Aggregate::Function function;
  std::string_view prefix;
};

// The prefix starts the name of the result column. For MIN and MAX it is also the function name
// that ParseAggregate() calls when there are several arguments, so those two must stay names of
// the language.
constexpr AggregateName kAggregates[] = {{"COUNT", Aggregate::kCount, "CNT"},
                                         {"SUM", Aggregate::kSum, "SUM"},
                                         {"AVG", Aggregate::kAverage, "AVG"},
                                         {"MIN", Aggregate::kMinimum, "MIN"},
                                         {"MAX", Aggregate::kMaximum, "MAX"}};

// Reads an expression that a query has given as a text, so that its names are bound like the query's own.
class NestedParser final : public ExpressionParser {
 public:
  using NameMaker = std::function<NodePtr(std::string qualifier, std::string name)>;
  NestedParser(TokenStream& tokens, NameMaker makeName)
      : ExpressionParser(tokens), makeName_(std::move(makeName)) {}

 private:
  // Names in the nested text go to the maker given by ParseEvaluate(), so they join the list of
  // the outer parser.
  NodePtr OnName(std::string qualifier, std::string name) override {
    return makeName_(std::move(qualifier), std::move(name));
  }

  NameMaker makeName_;
};

}  // namespace

// The names are an index range, with endName just past the last one. Indexes stay valid while
// names_ grows, which iterators would not.
Term TermParser::TermOf(const NodePtr& node, const Extent& extent) const {
  return {
      node, std::string(extent.text), {names_.begin() + extent.firstName, names_.begin() + extent.endName}};
}

Term TermParser::ParseTerm() {
  const size_t offset = Tokens().Offset();
  const size_t firstName = names_.size();
  const NodePtr node = ParseExpression();
  // The second index is taken after parsing, so names added by subqueries inside the expression
  // fall within the range.
  return TermOf(node,
                facts_[node].extent.emplace(Extent{Tokens().TextFrom(offset), firstName, names_.size()}));
}

void TermParser::ParseConditions(std::vector<Condition>& conditions) {
  // ParseTerm() has just noted the extent of the root, so the empty enclosing one is not used for
  // it.
  AddConditions(ParseTerm().node, {}, conditions);
}

// A node of unknown extent counts as reading all that the enclosing one does.
void TermParser::AddConditions(const NodePtr& node, const Extent& enclosing,
                               std::vector<Condition>& conditions) {
  const Facts& facts = facts_[node];
  const Extent extent = facts.extent.value_or(enclosing);
  // An AND among the operands of another is taken apart too: a AND (b AND c) yields three
  // conditions if the parentheses add no node of their own.
  for (const NodePtr& conjunct : facts.conjuncts) AddConditions(conjunct, extent, conditions);
  if (!facts.conjuncts.empty()) return;
  Condition& condition = conditions.emplace_back(Condition{TermOf(node, extent)});
  // Only a comparison for equality has its sides noted, so any other condition is left with its
  // term alone.
  if (facts.sides.empty()) return;
  const auto side = [&](const NodePtr& operand) {
    return TermOf(operand, facts_[operand].extent.value_or(extent));
  };
  condition.equality = {side(facts.sides[0]), side(facts.sides[1]), facts.match};
}

// Notes the extent of each operand, which NoteUpToHere() needs as the start of a larger node and
// AddConditions() as the reach of one side of an equality.
NodePtr TermParser::ParseOperand() {
  const size_t offset = Tokens().Offset();
  const size_t firstName = names_.size();
  NodePtr node = ExpressionParser::ParseOperand();
  facts_[node].extent = {Tokens().TextFrom(offset), firstName, names_.size()};
  return node;
}

// Notes that the node reaches from its `first` operand to the last token taken.
NodePtr TermParser::NoteUpToHere(const NodePtr& first, NodePtr node) {
  // Without a known start the node gets no extent either, and AddConditions() then falls back on
  // the enclosing one.
  if (const auto start = facts_[first].extent) {
    const std::string_view all = Tokens().TextFrom(0);
    // Both views lie in the same token text, so the distance between their starts is an offset. In
    // "a = 1 AND b = 2" the node of AND starts where a does and ends after the 2.
    facts_[node].extent = {all.substr(start->text.data() - all.data()), start->firstName, names_.size()};
  }
  return node;
}

NodePtr TermParser::OnComparison(Comparison comparison, NodePtr left, NodePtr right) {
  // Unlike the language's, the "==" of SQL ignores trailing blanks.
  const TextMatch match = comparison == Comparison::kIdentical ? TextMatch::kPadded : TextMatch::kShorter;
  if (comparison == Comparison::kIdentical) comparison = Comparison::kEqual;
  const NodePtr node = MakeComparison(comparison, left, right, match);
  // This replaces all the facts of the node, so its extent must be noted afterwards.
  if (comparison == Comparison::kEqual) facts_[node] = {.sides = {left, right}, .match = match};
  return NoteUpToHere(left, node);
}

NodePtr TermParser::OnConnection(Connective connective, Nodes operands) {
  const NodePtr node = MakeConnection(connective, operands);
  if (connective == Connective::kAnd) facts_[node].conjuncts = operands;
  return NoteUpToHere(operands.front(), node);
}

std::shared_ptr<Reference> TermParser::AddName(std::string qualifier, std::string name) {
  auto reference = std::make_shared<Reference>();
  reference->qualifier = std::move(qualifier);
  reference->name = std::move(name);
  // The context changes as clauses and subqueries are parsed, so the name keeps what held where it
  // was read; binding comes later.
  reference->select = context_.select;
  reference->mayBeItem = context_.allowsItemNames;
  return names_.emplace_back(std::move(reference));
}

NodePtr TermParser::OnName(std::string qualifier, std::string name) {
  // Outside a SELECT there are no sources to bind to, so the name is an ordinary one of the
  // language.
  if (!context_.select) return MakeName(std::move(qualifier), std::move(name));
  return AddName(std::move(qualifier), std::move(name));
}

bool TermParser::AtSubquery() const {
  if (!Tokens().Is("(")) return false;
  // Looks ahead on a copy, so the real stream stays at the parenthesis.
  TokenStream ahead = Tokens();
  ahead.Next();
  return ahead.IsKeyword("SELECT");
}

std::shared_ptr<Query> TermParser::ParseSubquery() {
  const Interpreter::Nesting nesting(runtime_.GetInterpreter());
  Tokens().Expect("(");
  std::shared_ptr<Query> query = ParseQuery();
  if (!query->into.empty()) throw Error("a subquery cannot have INTO {}", query->into);
  Tokens().Expect(")");
  return query;
}

std::shared_ptr<Query> TermParser::ParseOneColumnSubquery() {
  const size_t offset = Tokens().Offset();
  std::shared_ptr<Query> query = ParseSubquery();
  if (query->columnCount != 1) throw Error("the subquery {} must have one column", Tokens().TextFrom(offset));
  return query;
}

Value TermParser::ParseValueInParentheses() {
  Tokens().Expect("(");
  const size_t offset = Tokens().Offset();
  // A plain parser of the language reads this, so its names are not added to the query's. The
  // value is computed at once, during parsing, and does not vary by row.
  const NodePtr node = ExpressionParser(Tokens()).ParseExpression();
  const std::string_view text = Tokens().TextFrom(offset);
  Tokens().Expect(")");
  return NamingExpression(text, [&] { return node->Evaluate(runtime_); });
}

NodePtr TermParser::ParseOwnPrimary() {
  if (Tokens().Accept("?")) return ParseParameter();
  if (AtSubquery()) return MakeScalar(ParseOneColumnSubquery());
  // A clause keyword here means that a value is missing, as in "SELECT a, FROM t", and must not
  // pass for a name.
  if (Tokens().Is("FROM") || Tokens().Is("INTO") || Tokens().Is("WHERE")) Tokens().Fail("a value");
  if (!Tokens().AtName()) return nullptr;
  TokenStream ahead = Tokens();
  ahead.Next();
  return ahead.Is("(") ? ParseCall() : nullptr;
}

NodePtr TermParser::ParseParameter() {
  if (Tokens().Is("(")) return MakeConstant(ParseValueInParentheses());
  const size_t offset = Tokens().Offset();
  const NodePtr node = ExpressionParser(Tokens()).ParseTarget();
  const std::string_view name = Tokens().TextFrom(offset);
  // The value is fixed while parsing: a variable comes first, then a field named with its alias.
  if (const VariablePtr variable = node->FindVariable(runtime_)) return MakeConstant(variable->Get());
  // A field must be named with its alias: "id = ?id" must not quietly read whatever table is selected.
  if (NameLength(name) < name.size() && node->IsDefined(runtime_)) {
    return MakeConstant(NamingExpression(name, [&] { return node->Evaluate(runtime_); }));
  }
  // When only the columns are wanted, an undefined parameter is no error and null takes its place.
  if (withData_) throw Error("there is no variable for the parameter ?{}", name);
  return MakeConstant(Null{});
}

// Null for a function that means in SQL what it does anywhere.
NodePtr TermParser::ParseCall() {
  if (Tokens().AcceptKeyword("EXISTS")) return MakeExists(ParseSubquery());
  // EXISTS is tested before this, so it works outside a SELECT too; the functions below need one
  // to attach to.
  if (!context_.select) return nullptr;
  if (Tokens().AcceptKeyword("DELETED")) return ParseRecordFunction(Reference::kDeleted);
  if (Tokens().AcceptKeyword("RECNO")) return ParseRecordFunction(Reference::kRecordNumber);
  if (Tokens().AcceptKeyword("EVALUATE")) return ParseEvaluate();
  for (const AggregateName& aggregate : kAggregates) {
    if (Tokens().AcceptKeyword(aggregate.name)) return ParseAggregate(aggregate.function, aggregate.prefix);
  }
  return nullptr;
}

NodePtr TermParser::ParseAggregate(Aggregate::Function function, std::string_view prefix) {
  TokenStream& tokens = Tokens();
  const size_t offset = tokens.Offset();
  std::deque<Aggregate>& aggregates = context_.select->aggregates;
  // Shows whether the argument adds an aggregate to this same SELECT. In SUM(MAX(a)) the count
  // goes from 0 to 1 while the argument is read, and the outer SUM is refused.
  const size_t countBefore = aggregates.size();
  tokens.Expect("(");
  const bool distinct = tokens.Accept("DISTINCT");
  const bool countsRows = function == Aggregate::kCount && !distinct && tokens.Accept("*");
  Term argument = countsRows ? Term{MakeConstant(true), "*"} : ParseTerm();

  // With several arguments, MIN and MAX are the functions of the language.
  if (tokens.Is(",") && !distinct && (function == Aggregate::kMinimum || function == Aggregate::kMaximum)) {
    Nodes arguments{argument.node};
    while (tokens.Accept(",")) arguments.push_back(ParseExpression());
    tokens.Expect(")");
    // Returning before the check below lets MAX(SUM(a), SUM(b)) through, as each SUM has already
    // been checked by itself.
    return MakeFunctionCall(std::string(prefix), std::move(arguments));
  }
  tokens.Expect(")");
  if (!context_.allowsAggregates || aggregates.size() != countBefore) {
    throw Error("the aggregate of {} is not allowed in this place", tokens.TextFrom(offset));
  }
  // Stops x in SUM(x) from meaning a result column called x, which may itself be made from that
  // sum. Names that stand in a subquery of the argument keep their setting.
  for (const auto& name : argument.names)
    name->mayBeItem = name->mayBeItem && name->select != context_.select;
  // The node refers to this element, which is safe to do because a deque does not move its
  // elements when it grows at the end. COUNT(DISTINCT a) gets the prefix DCNT.
  Aggregate& aggregate = aggregates.emplace_back(
      Aggregate{function, distinct, std::move(argument), (distinct ? "D" : "") + std::string(prefix)});
  return aggregate.node = MakeNode([&aggregate](Runtime&) { return aggregate.result; });
}

// A query moves no record pointer, so these functions must be told of its current record.
NodePtr TermParser::ParseRecordFunction(Reference::Kind kind) {
  Tokens().Expect("(");
  std::string alias;
  // With no argument the qualifier stays empty. Anything but a text is left in place and fails at
  // the closing parenthesis.
  if (Tokens().Peek().value.IsText()) alias = ToUpper(Trim(Tokens().Next().value.AsText()));
  Tokens().Expect(")");
  const auto reference = AddName(std::move(alias), kind == Reference::kDeleted ? "DELETED()" : "RECNO()");
  reference->kind = kind;
  return reference;
}

NodePtr TermParser::ParseEvaluate() {
  const Value text = ParseValueInParentheses();
  return NamingExpression(text.AsText(), [&] {
    TokenStream tokens(text.AsText());
    // The text becomes part of the query: in EVALUATE("price * 2") price is bound like a name
    // written there directly. It enters names_ now, so the extent of the enclosing term covers it.
    NodePtr node = NestedParser(tokens, std::bind_front(&TermParser::OnName, this)).ParseExpression();
    tokens.ExpectEnd();
    return node;
  });
}

NodePtr TermParser::ParseOwnComparison(const NodePtr& left) {
  TokenStream& tokens = Tokens();
  if (tokens.Accept("IS")) {
    const bool negated = tokens.Accept("NOT");
    // Null can arrive as a token that already holds the null value or as the word NULL.
    if (tokens.Peek().value.IsNull()) {
      tokens.Next();
    } else {
      tokens.Expect("NULL");
    }
    return NoteUpToHere(left, MakeNode([left, negated](Runtime& runtime) {
                          return left->Evaluate(runtime).IsNull() != negated;
                        }));
  }
  const bool negated = tokens.Accept("NOT");
  const NodePtr predicate = ParsePredicate(left);
  // The NOT has been taken and cannot be given back, so a predicate must follow. Without NOT,
  // returning null tells the caller that nothing was read.
  if (!predicate && negated) tokens.Fail("IN, BETWEEN or LIKE");
  return predicate ? NoteUpToHere(left, negated ? MakeNot(predicate) : predicate) : nullptr;
}

NodePtr TermParser::ParsePredicate(const NodePtr& left) {
  if (Tokens().Accept("IN")) return ParseIn(left);
  if (Tokens().AcceptKeyword("BETWEEN")) return ParseBetween(left);
  return Tokens().Accept("LIKE") ? ParseLike(left) : nullptr;
}

NodePtr TermParser::ParseIn(const NodePtr& left) {
  // Tested first because a list starts with a parenthesis as well.
  if (AtSubquery()) return MakeIn(left, ParseOneColumnSubquery());
  // No operand encloses the list, so the language's own limit on nesting does not see it.
  const Interpreter::Nesting nesting(runtime_.GetInterpreter());
  Tokens().Expect("(");
  Nodes candidates;
  do {
    candidates.push_back(ParseExpression());
  } while (Tokens().Accept(","));
  Tokens().Expect(")");
  return MakeIn(left, std::move(candidates));
}

NodePtr TermParser::ParseBetween(const NodePtr& left) {
  // The bounds are operands, not whole expressions, so that AND is left to separate them. In "x
  // BETWEEN 1 AND 5 AND y" the bounds are 1 and 5, and the second AND joins two conditions.
  NodePtr low = ParseOperand();
  Tokens().Expect("AND");
  return MakeBetween(left, std::move(low), ParseOperand());
}

NodePtr TermParser::ParseLike(const NodePtr& left) {
  // Read in a statement of its own because C++ does not fix the order in which call arguments are
  // evaluated, and the pattern must come before ESCAPE.
  NodePtr pattern = ParseOperand();
  return MakeLike(left, std::move(pattern), Tokens().AcceptKeyword("ESCAPE") ? ParseOperand() : nullptr);
}

}  // namespace norvex::sql
