/*
 * Runs one SQL statement or the query of a view. The first keywords choose between creating a
 * cursor, inserting rows and selecting, and the helpers take turns with the QueryParser in reading
 * the same tokens. Results go into the session's work areas, except those of a view, which are
 * returned to the caller. Both entry points run inside NamingQuery, which puts the statement's
 * text in front of errors.
 */
#include "platform/query/query_engine.h"

#include <algorithm>

#include "platform/language/interpreter.h"
#include "platform/language/macros.h"
#include "platform/query/query_parser.h"
#include "platform/text/strings.h"

namespace norvex::sql {
namespace {

constexpr std::pair<std::string_view, FieldType> kTypeNames[] = {
    {"BLOB", FieldType::kBlob},           {"CHARACTER", FieldType::kCharacter},
    {"CURRENCY", FieldType::kCurrency},   {"DATE", FieldType::kDate},
    {"DATETIME", FieldType::kDateTime},   {"DOUBLE", FieldType::kDouble},
    {"FLOAT", FieldType::kFloat},         {"GENERAL", FieldType::kGeneral},
    {"INT", FieldType::kInteger},         {"INTEGER", FieldType::kInteger},
    {"LOGICAL", FieldType::kLogical},     {"MEMO", FieldType::kMemo},
    {"NUM", FieldType::kNumeric},         {"NUMERIC", FieldType::kNumeric},
    {"VARBINARY", FieldType::kVarbinary}, {"VARCHAR", FieldType::kVarchar}};

// Tries the type names first, then a single letter such as "C". The letter is taken from the
// stream only once it has proved to name a type.
FieldType ParseType(TokenStream& tokens) {
  for (const auto& [name, type] : kTypeNames) {
    if (tokens.AcceptKeyword(name)) return type;
  }
  const std::string& letter = tokens.Peek().text;
  const auto type = letter.size() == 1 ? FieldTypeOf(letter[0]) : std::nullopt;
  if (!type) tokens.Fail("a field type");
  tokens.Next();
  return *type;
}

// Clamps before narrowing, so that 5000000000 becomes 2147483647 instead of wrapping to some other
// size.
int SizeOf(const Value& value) {
  return static_cast<int>(std::clamp<int64_t>(WholePart(value), INT32_MIN, INT32_MAX));
}

Column ParseColumn(TokenStream& tokens, QueryParser& parser) {
  Column column{.name = tokens.ExpectName(), .type = ParseType(tokens)};
  const std::vector<Value> sizes = tokens.Is("(") ? parser.ParseValues() : std::vector<Value>();
  // With sizes (10, 2) the width is 10 and the decimals are 2. A lone size leaves the decimals as
  // they are, except for a double, where it sets both.
  if (!sizes.empty()) column.width = SizeOf(sizes[0]);
  // The one size of a double is its decimals.
  if (sizes.size() > (column.type == FieldType::kDouble ? 0 : 1)) column.decimals = SizeOf(sizes.back());
  // A column takes nulls only when NULL is written out; with neither form it does not.
  column.nullable = !tokens.AcceptKeyword("NOT NULL") && tokens.Accept("NULL");
  column.binary = tokens.AcceptKeyword("NOCPTRANS");
  return column;
}

// A new cursor takes the place of whatever has its alias, and is selected.
void OpenCursor(Runtime& runtime, std::shared_ptr<Cursor> cursor, std::string_view alias) {
  // The number of the area that has the alias is passed on, so the new cursor goes into that same
  // area; 0 is passed when the alias is not in use.
  DataSession& session = runtime.Session();
  const WorkArea* old = session.Find(alias);
  session.Select(session.Open(std::move(cursor), alias, old ? old->Number() : 0).Number());
}

// Called after a SELECT, and after an INSERT that takes its rows from a SELECT.
void SetTally(Runtime& runtime, RecordNumber count) {
  runtime.DeclarePublic("_TALLY") = Number{static_cast<double>(count)};
}

void RunSelect(Runtime& runtime, QueryParser& parser) {
  // The query has run to its end before its cursor is opened, so it may read the very cursor that
  // it then replaces.
  const auto [rows, into] = parser.RunRest();
  OpenCursor(runtime, rows, into.empty() ? "QUERY" : into);
  SetTally(runtime, rows->RecordCount());
}

// Reads the statement to its end before it creates anything, so a syntax error leaves an open
// cursor of the same alias in place.
void RunCreateCursor(Runtime& runtime, TokenStream& tokens, QueryParser& parser) {
  const std::string alias = parser.ParseTableName();
  std::vector<Column> columns;
  tokens.Expect("(");
  do {
    columns.push_back(ParseColumn(tokens, parser));
  } while (tokens.Accept(","));
  tokens.Expect(")");
  tokens.ExpectEnd();
  OpenCursor(runtime, CreateCursor(std::move(columns)), alias);
}

WorkArea& FindCursor(Runtime& runtime, const std::string& alias) {
  WorkArea* area = runtime.Session().Find(alias);
  if (!area || !area->AsCursor())
    throw Error("{} is no open cursor, and a table file is never changed", alias);
  return *area;
}

// The places of the named fields, or of all of them.
std::vector<size_t> PlacesOf(const Table& table, const std::vector<std::string>& names) {
  std::vector<size_t> places;
  for (size_t i = 0; i < (names.empty() ? table.Columns().size() : names.size()); ++i) {
    // Held as an optional in both cases, so that place 0, the first field, is not taken for a
    // missing one.
    const auto place = names.empty() ? i : table.FindColumn(names[i]);
    if (!place) throw Error("there is no field {}", names[i]);
    places.push_back(*place);
  }
  return places;
}

// All the rows or, when a value does not fit, none.
void Insert(WorkArea& area, const std::vector<std::string>& names, std::vector<std::vector<Value>> rows) {
  const std::vector<Column>& columns = area.GetTable().Columns();
  const std::vector<size_t> places = PlacesOf(area.GetTable(), names);
  for (std::vector<Value>& row : rows) {
    // Without names, a row may be shorter than the table, and the fields that remain stay blank.
    // With names, the counts must agree.
    if (names.empty() ? row.size() > places.size() : row.size() != places.size()) {
      throw Error("there are {} values for {} fields", row.size(), places.size());
    }
    std::vector<Value> record;
    // Starts from blanks for all columns, then puts each value at its field's place. With fields
    // a, b, c and the names (c, a), the values (1, 2) give a = 2, b blank and c = 1.
    std::ranges::transform(columns, std::back_inserter(record), BlankValue);
    for (size_t i = 0; i < row.size(); ++i)
      record[places[i]] = FitToColumn(std::move(row[i]), columns[places[i]]);
    row = std::move(record);
  }
  // Appending waits until every row has been converted; doing both in one loop would leave the
  // earlier rows behind when a later one throws.
  for (const std::vector<Value>& row : rows) area.Append(row);
}

// Copies the table whole. Records count from 1 and the rows from 0, so record 1 becomes rows[0].
std::vector<std::vector<Value>> RowsOf(Table& table) {
  std::vector<std::vector<Value>> rows(table.RecordCount());
  for (RecordNumber record = 1; record <= table.RecordCount(); ++record) {
    for (size_t i = 0; i < table.Columns().size(); ++i) rows[record - 1].push_back(table.Read(record, i));
  }
  return rows;
}

void RunInsert(Runtime& runtime, TokenStream& tokens, QueryParser& parser) {
  const std::string alias = parser.ParseTableName();
  std::vector<std::string> names;
  if (tokens.Accept("(")) {
    do {
      names.push_back(tokens.ExpectName());
    } while (tokens.Accept(","));
    tokens.Expect(")");
  }
  // Only looks at the keyword, since the parser expects to read SELECT itself.
  if (tokens.IsKeyword("SELECT")) {
    const std::shared_ptr<Cursor> selected = parser.RunRest().rows;
    // The selected rows are copied before the first is appended, so a SELECT from the target
    // cursor does not meet the rows that it adds.
    Insert(FindCursor(runtime, alias), names, RowsOf(*selected));
    SetTally(runtime, selected->RecordCount());
    return;
  }
  tokens.ExpectKeyword("VALUES");
  std::vector<Value> values = parser.ParseValues();
  tokens.ExpectEnd();
  Insert(FindCursor(runtime, alias), names, {std::move(values)});
}

// Puts the statement, on one line, in front of any error. A query that calls a function may come here again.
template <typename Action>
auto NamingQuery(Runtime& runtime, std::string_view statement, const Action& action) {
  try {
    // Stands inside the try, so an error raised on entering a level is quoted with its statement
    // too.
    const Interpreter::Nesting nesting(runtime.GetInterpreter());
    return action();
  } catch (const Error& error) {
    constexpr size_t kLongestQuote = 2000;
    // At the interpreter's limit, an error that already names a query passes unchanged. Otherwise
    // each level of a deep recursion would put one more quotation in front of it.
    if (runtime.GetInterpreter().LimitReached() && std::string_view(error.what()).starts_with("query "))
      throw;
    // Trimmed and cut to 2000 characters first; then each white space character that is left
    // becomes one blank.
    std::string line(Characters(Trim(statement, kWhiteSpace), 0, kLongestQuote));
    std::ranges::replace_if(
        line, [](char c) { return kWhiteSpace.find(c) != std::string_view::npos; }, ' ');
    throw Error("query \"{}\": {}", line, error.what());
  }
}

class Engine final : public QueryEngine {
 public:
  void Execute(Runtime& runtime, std::string_view statement) override {
    NamingQuery(runtime, statement, [&] {
      TokenStream tokens(statement);
      QueryParser parser(runtime, tokens, QueryParser::kStatement);
      if (tokens.AcceptKeyword("CREATE CURSOR")) return RunCreateCursor(runtime, tokens, parser);
      if (tokens.AcceptKeyword("INSERT INTO")) return RunInsert(runtime, tokens, parser);
      RunSelect(runtime, parser);
    });
  }

  // Macros are expanded before parsing, while errors quote the view's text as it is stored.
  // Without data, the result has the view's columns and no rows. An INTO name in the query has no
  // effect here, as only the rows are returned.
  std::shared_ptr<Table> OpenView(Runtime& runtime, const Database::View& view, bool withData) override {
    return NamingQuery(runtime, view.sql, [&] {
      const std::string statement = ExpandMacros(runtime, view.sql);
      TokenStream tokens(statement);
      return QueryParser(runtime, tokens, withData ? QueryParser::kView : QueryParser::kEmptyView)
          .RunRest()
          .rows;
    });
  }
};

}  // namespace
}  // namespace norvex::sql

// The engine has no fields; what a statement works on comes with the Runtime of each call.
std::unique_ptr<norvex::QueryEngine> norvex::MakeQueryEngine() {
  return std::make_unique<sql::Engine>();
}
