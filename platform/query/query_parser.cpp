/*
 * Reads a SELECT by recursive descent into a Query and runs it into a cursor. The select list
 * comes before the FROM clause that explains it, so names are only collected while parsing, and
 * ParseAndBind binds them and checks the joins once the whole text is read. Throughout, context_
 * tells the term parser which Select it is in and whether aggregates and item names are allowed.
 * Tables are opened during parsing, and a subquery in FROM is even run then, because the star
 * items need the columns.
 */
#include "platform/query/query_parser.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/language/interpreter.h"
#include "platform/query/binding.h"
#include "platform/query/result_cursor.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"

namespace norvex::sql {
namespace {

// These only concern the screen or how a cursor is stored.
constexpr std::string_view kIdleOptions[] = {"NOCONSOLE", "NOFILTER", "NOWAIT", "PLAIN", "READWRITE"};

// What may follow a column or table, and so is not its alias.
constexpr std::string_view kClauseStarts[] = {"CROSS JOIN", "FROM",  "FULL",  "GROUP BY", "HAVING",   "INNER",
                                              "INTO",       "JOIN",  "LEFT",  "ON",       "ORDER BY", "RIGHT",
                                              "TO",         "UNION", "WHERE", "WITH"};

// There is no kind for right joins: changesSides marks those that become left joins with their
// sides exchanged.
struct JoinName {
  std::string_view keywords;
  Join::Kind kind;
  bool changesSides = false;
};

constexpr JoinName kJoins[] = {{"JOIN", Join::kInner},
                               {"INNER JOIN", Join::kInner},
                               {"LEFT JOIN", Join::kLeft},
                               {"LEFT OUTER JOIN", Join::kLeft},
                               {"RIGHT JOIN", Join::kLeft, true},
                               {"RIGHT OUTER JOIN", Join::kLeft, true},
                               {"FULL JOIN", Join::kFull},
                               {"FULL OUTER JOIN", Join::kFull}};

// Null when no join follows, which ends the loop in ParseJoins.
const JoinName* AcceptJoin(TokenStream& tokens) {
  for (const JoinName& join : kJoins) {
    if (tokens.AcceptKeyword(join.keywords)) return &join;
  }
  return nullptr;
}

// Inner joins within an inner join dissolve in it, so that any of their conditions may read any of their
// tables.
Join Combine(Join::Kind kind, Join left, Join right) {
  Join join{.kind = kind, .sources = left.sources | right.sources};
  for (Join* side : {&left, &right}) {
    // Only the parts and conditions of an inner side are carried over. A single table has no
    // parts, so its Join must be of another kind than kInner, or the table would vanish here.
    if (kind == Join::kInner && side->kind == Join::kInner) {
      std::ranges::move(side->parts, std::back_inserter(join.parts));
      std::ranges::move(side->on, std::back_inserter(join.on));
    } else {
      join.parts.push_back(std::move(*side));
    }
  }
  return join;
}

// "ORDERS" of "..\data\shop!orders" and of "orders.dbf".
std::string AliasOf(std::string_view name) {
  // Without a "!", rfind gives npos, and adding 1 wraps it to 0, so the whole name is used.
  return ToUpper(ReplaceAll(StemOf(name.substr(name.rfind('!') + 1)), " ", "_"));
}

// Adds an item when the term is none of the result's columns.
size_t ColumnToOrderBy(Query& query, const Term& term) {
  for (const Select& select : query.selects) {
    // Looks only at the first columnCount items, leaving out those that earlier order terms have
    // added. In a UNION, a column found in any part stands for the same place in all of them.
    if (const auto item = FindItem(std::span(select.items).first(query.columnCount), term)) return *item;
  }
  if (query.selects.size() > 1)
    throw Error("a UNION cannot be ordered by \"{}\", which is none of its columns", term.text);
  // The added item lies behind the result's columns: with 2 columns, the first such term becomes
  // item 2 and the next one item 3.
  std::vector<Item>& items = query.selects.front().items;
  items.push_back({term});
  return items.size() - 1;
}

}  // namespace

// What `parse` reads sees no enclosing query, and its names are bound when this returns.
template <typename Parse>
auto QueryParser::ParseAndBind(Parse parse) {
  // The collections of an enclosing parse are set aside, so that its names are not bound now,
  // while its own FROM clause may still be unread.
  const auto context = Temporarily(context_, Context{});
  const auto names = Temporarily(names_, decltype(names_)());
  const auto unchecked = Temporarily(unchecked_, decltype(unchecked_)());
  auto parsed = parse();
  for (const auto& name : names_) Bind(runtime_, *name);
  for (const Select* select : unchecked_) CheckJoins(*select, select->from);
  return parsed;
}

std::shared_ptr<Cursor> QueryParser::Run(Query& query) {
  // Without data, the query is not run, and the cursor gets its columns from the query alone.
  return withData_ ? RunIntoCursor(runtime_, query) : MakeResultCursor(runtime_, query, Rows());
}

QueryParser::Result QueryParser::RunRest() {
  const std::shared_ptr<Query> query = ParseAndBind([&] {
    auto parsed = ParseQuery();
    // Checked within the parse, so that stray text after the query fails before its names are
    // bound and it runs.
    Tokens().ExpectEnd();
    return parsed;
  });
  return {Run(*query), query->into};
}

// The whole list is parsed and bound before its first value is evaluated.
std::vector<Value> QueryParser::ParseValues() {
  return EvaluateAll(runtime_, ParseAndBind([&] { return ParseArguments(); }));
}

std::shared_ptr<Query> QueryParser::ParseQuery() {
  auto query = std::make_shared<Query>();
  // Order terms wait here until all parts of the UNION are read, since a term may name a column of
  // any of them.
  std::vector<OrderTerm> order;
  do {
    const size_t offset = Tokens().Offset();
    // ALL counts here only after a UNION. The one that may follow SELECT is read by ParseSelect.
    const bool all = !query->selects.empty() && Tokens().Accept("ALL");
    query->selects.push_back({.outer = context_.select, .keepsDuplicates = all});
    ParseSelect(*query, order);
    // Fixed before the order terms add items of their own, which must not count as columns.
    query->columnCount = query->selects.front().items.size();
    if (query->selects.back().items.size() != query->columnCount) {
      throw Error("\"{}\" must have {} columns, like the first part of the UNION", Tokens().TextFrom(offset),
                  query->columnCount);
    }
  } while (Tokens().AcceptKeyword("UNION"));
  for (const auto& [term, descending] : order)
    query->orderBy.push_back({ColumnToOrderBy(*query, term), descending});
  return query;
}

void QueryParser::ParseSelect(Query& query, std::vector<OrderTerm>& order) {
  Select& select = query.selects.back();
  const auto context = Temporarily(context_, Context{.select = &select, .allowsAggregates = true});
  // The pointer is used after further parts of a UNION have been added, so query.selects must keep
  // its elements in place as it grows.
  unchecked_.push_back(&select);
  Tokens().ExpectKeyword("SELECT");
  select.distinct = !AcceptModifier("ALL") && AcceptModifier("DISTINCT");
  // TOP belongs to the query and not to one Select, so only the first part may give it.
  if (query.selects.size() == 1 && AcceptModifier("TOP")) query.top = ParseTop();
  std::vector<ListEntry> list;
  do {
    list.push_back(ParseListEntry());
  } while (Tokens().Accept(","));

  // INTO and the idle options may stand before FROM as well as after it.
  while (ParseOutputClause(query)) {
  }
  Tokens().Expect("FROM");
  // The conditions of joins are tested on single rows, before there are any groups.
  context_.allowsAggregates = false;
  select.from = ParseFrom();
  // A star can be replaced by its columns only now that the tables are known; the items keep the
  // order of the list.
  for (ListEntry& entry : list) {
    std::ranges::move(entry.starOf ? ItemsOfStar(select, *entry.starOf) : std::vector{std::move(entry.item)},
                      std::back_inserter(select.items));
  }
  // Must come before the clauses, as GROUP BY looks its terms up among these items.
  NameItems(select.items);
  while (ParseClause(query, order) || ParseOutputClause(query)) {
  }
}

// A column may be named TOP or DIST.
bool QueryParser::AcceptModifier(std::string_view keyword) {
  // Looks ahead on a copy, so a refusal leaves the stream where it was. In "SELECT top, b" the
  // comma shows that TOP is a column.
  TokenStream ahead = Tokens();
  if (!ahead.AcceptKeyword(keyword) || ahead.Is(",") || ahead.Is(".") || ahead.Is("FROM") || ahead.Is("AS"))
    return false;
  return Tokens().AcceptKeyword(keyword);
}

Query::Top QueryParser::ParseTop() {
  const TokenStream start = Tokens();
  const Value count = Tokens().Is("(") ? ParseValueInParentheses() : Tokens().Next().value;
  // Written as a negated comparison so that NaN is refused too. Zero is accepted.
  if (!count.IsNumeric() || !(count.AsDouble() >= 0)) start.Fail("a number of rows");
  return {count.AsDouble(), AcceptModifier("PERCENT")};
}

QueryParser::ListEntry QueryParser::ParseListEntry() {
  TokenStream ahead = Tokens();
  const std::string qualifier = ahead.AtName() ? ahead.Next().text : "";
  // A name must be followed by "." for the star to count, so "a * b" stays a product. The copy
  // replaces the stream only when a star is found; otherwise the entry is read again from its
  // start as a term.
  if ((qualifier.empty() || ahead.Accept(".")) && ahead.Accept("*")) {
    Tokens() = ahead;
    return {.starOf = qualifier};
  }
  const std::deque<Aggregate>& aggregates = context_.select->aggregates;
  const size_t countBefore = aggregates.size();
  // Braces evaluate from left to right, so the count is compared after the term has added its
  // aggregates.
  Item item{ParseTerm(), ParseAlias(), aggregates.size() > countBefore};
  // Set for "SUM(x)" but not for "SUM(x) + 1", whose node is the addition. The pointer outlasts
  // later additions because a deque does not move its elements when it grows at the end.
  if (item.aggregated && aggregates.back().node == item.term.node) item.loneAggregate = &aggregates.back();
  return {std::move(item)};
}

// Empty when there is none.
std::string QueryParser::ParseAlias() {
  TokenStream& tokens = Tokens();
  const bool announced = tokens.Accept("AS");
  // A quoted alias needs no AS: 'my total' becomes MY_TOTAL.
  if (tokens.Peek().value.IsText()) return ToUpper(ReplaceAll(Trim(tokens.Next().value.AsText()), " ", "_"));
  const auto isAhead = [&](std::string_view keywords) { return tokens.IsKeyword(keywords); };
  const bool named = tokens.AtName() && std::ranges::none_of(kClauseStarts, isAhead) &&
                     std::ranges::none_of(kIdleOptions, isAhead);
  // After AS, even a word that could start a clause is taken as the name, and a missing name is an
  // error. Without AS, such words are left for the clauses.
  return announced || named ? tokens.ExpectName() : "";
}

// The dialect takes the clauses after FROM in any order.
bool QueryParser::ParseClause(Query& query, std::vector<OrderTerm>& order) {
  // Each clause sets the context that its terms need and leaves it so; ParseSelect restores the
  // outer one when it returns. A second GROUP BY, HAVING or ORDER BY is not taken, which ends the
  // caller's loop. The order list is shared by all parts of a UNION, so one ORDER BY serves the
  // whole query.
  TokenStream& tokens = Tokens();
  Select& select = query.selects.back();
  const Context onRows{&select};
  const Context onGroups{.select = &select, .allowsAggregates = true, .allowsItemNames = true};
  if (tokens.AcceptKeyword("WHERE")) {
    context_ = onRows;
    ParseConditions(select.where);
  } else if (select.groupBy.empty() && tokens.AcceptKeyword("GROUP BY")) {
    context_ = onRows;
    do {
      select.groupBy.push_back(ParseGroupKey());
    } while (tokens.Accept(","));
  } else if (!select.having && tokens.AcceptKeyword("HAVING")) {
    context_ = onGroups;
    select.having = ParseTerm();
  } else if (order.empty() && tokens.AcceptKeyword("ORDER BY")) {
    context_ = onGroups;
    do {
      order.push_back(ParseOrderTerm());
    } while (tokens.Accept(","));
  } else {
    return false;
  }
  return true;
}

bool QueryParser::ParseOutputClause(Query& query) {
  if (query.into.empty() && Tokens().Accept("INTO")) {
    Tokens().ExpectKeyword("CURSOR");
    query.into = ParseTableName();
    return true;
  }
  // Takes one option at a call; the callers repeat it until nothing more is accepted.
  return std::ranges::any_of(kIdleOptions,
                             [&](std::string_view option) { return Tokens().AcceptKeyword(option); });
}

Term QueryParser::ParseGroupKey() {
  Term term = ParseTerm();
  const auto index = FindItem(context_.select->items, term);
  if (!index) return term;
  const Item& item = context_.select->items[*index];
  if (item.aggregated) throw Error("GROUP BY {} names an aggregate", term.text);
  // The key becomes the item's own expression: with YEAR(d) AS y in the list, GROUP BY y groups by
  // YEAR(d).
  return item.term;
}

QueryParser::OrderTerm QueryParser::ParseOrderTerm() {
  Term term = ParseTerm();
  const bool ascending = Tokens().Accept("ASC") || Tokens().AcceptKeyword("ASCENDING");
  return {std::move(term), !ascending && Tokens().AcceptKeyword("DESCENDING")};
}

Join QueryParser::ParseFrom() {
  AcceptModifier("FORCE");
  Join join = ParseJoins(ParseTable());
  while (Tokens().Accept(",") || Tokens().AcceptKeyword("CROSS JOIN")) {
    // All that stands to the left becomes the left side of the joins that follow. In "a, b LEFT
    // JOIN c ON ...", a and b together are joined to c, so the condition may read a as well.
    join = ParseJoins(Combine(Join::kInner, std::move(join), ParseTable()));
  }
  return join;
}

// In "a JOIN b JOIN c ON ... ON ...", the second join is the right side of the first.
Join QueryParser::ParseJoins(Join left) {
  while (const JoinName* name = AcceptJoin(Tokens())) {
    // In "a JOIN b ON x JOIN c ON y", the inner call meets ON after b and returns b alone, so c is
    // joined to the result of the first join.
    Join right = ParseJoins(ParseTable());
    if (name->changesSides) std::swap(left, right);
    left = Combine(name->kind, std::move(left), std::move(right));
    Tokens().Expect("ON");
    // Comes after Combine, so that these conditions are added to any that an inner side has
    // brought along.
    ParseConditions(left.on);
  }
  return left;
}

Join QueryParser::ParseTable() {
  // A subquery is ruled out first, since it too stands in parentheses and may contain a JOIN.
  if (!AtSubquery() && AtJoinInParentheses()) {
    const Interpreter::Nesting nesting(runtime_.GetInterpreter());
    Tokens().Expect("(");
    Join join = ParseFrom();
    Tokens().Expect(")");
    return join;
  }
  std::deque<Source>& sources = context_.select->sources;
  if (sources.size() == kMostSources) Tokens().Fail("no further table");
  // Each table has a bit of its own by its place in the clause: the third gets 1 << 2, or 4. The
  // limit checked above keeps the shift within the set.
  Source source{.select = context_.select, .bit = SourceSet{1} << sources.size()};
  OpenSource(source);
  source.alias = ParseAlias();
  // A subquery has no table name to fall back on, so it must be given an alias.
  if (source.alias.empty()) source.alias = source.tableName;
  if (source.alias.empty()) Tokens().Fail("an alias");
  if (std::ranges::count(sources, source.alias, &Source::alias) != 0) {
    throw Error("the alias {} stands twice in the FROM clause", source.alias);
  }
  // The Join points at the element in the deque, which stays in place when further tables are
  // added.
  Source& added = sources.emplace_back(std::move(source));
  return {.sources = added.bit, .source = &added};
}

// Parentheses may also hold an expression that gives a table's name.
bool QueryParser::AtJoinInParentheses() const {
  TokenStream ahead = Tokens();
  if (!ahead.Accept("(")) return false;
  // Goes to the matching parenthesis or the end of the text, and finds a JOIN at any depth, as in
  // "((a JOIN b ON ...) ...)".
  for (int depth = 1; depth > 0 && !ahead.AtEnd(); ahead.Next()) {
    if (ahead.Is("JOIN")) return true;
    depth += ahead.Is("(") - ahead.Is(")");
  }
  return false;
}

std::string QueryParser::ParseTableName() {
  TokenStream& tokens = Tokens();
  const TokenStream start = tokens;
  // An expression in parentheses, a quoted text, or a bare word. The word runs up to a blank,
  // comma, semicolon or parenthesis, so a path with "\", "." and "!" stays in one piece.
  const Value name = tokens.Is("(")                 ? ParseValueInParentheses()
                     : tokens.Peek().value.IsText() ? tokens.Next().value
                                                    : tokens.ReadWord(" \t\r\n,;()");
  if (!name.IsText() || IsBlank(name.AsText())) start.Fail("a name");
  return std::string(Trim(name.AsText()));
}

void QueryParser::OpenSource(Source& source) {
  if (AtSubquery()) {
    // Runs at once, so that its result can serve as a table like any other. ParseAndBind has to
    // finish first, since the query's own names must be bound before it runs.
    source.table = Run(*ParseAndBind([&] { return ParseSubquery(); }));
    return;
  }
  const std::string name = ParseTableName();
  source.tableName = AliasOf(name);
  // A work area that is already open under this name comes before any file, and its table is
  // shared, not opened again.
  if (const WorkArea* open = runtime_.Session().Find(name)) {
    source.table = open->SharedTable();
    return;
  }
  // The source holds the table itself, so it can be read whether or not the session opens it too.
  // That happens only for a statement, for a table with a path, and while no work area has its
  // alias.
  const Runtime::NamedTable named = runtime_.OpenNamed(name, withData_);
  source.table = named.table;
  // A view that stayed open would go on showing the rows of today's parameters.
  if (purpose_ == kStatement && !named.table->Path().empty() && !runtime_.Session().Find(source.tableName)) {
    runtime_.Session().Open(named.table, named.alias);
  }
}

}  // namespace norvex::sql
