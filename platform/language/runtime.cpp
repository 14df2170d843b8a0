/*
 * Holds what a running program shares: data sessions, open databases, variables and the
 * interpreter. Tables are opened through Use(), which has OpenNamed() look in a database first and
 * then for a file; both rely on LocateFile() to turn a name into a path. One session is current at
 * a time, and evaluating a formula switches to its own session for as long as it lasts. Code given
 * as text, procedures and expressions are handed on to the interpreter or to Expression.
 */
#include "platform/language/runtime.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/language/expression.h"
#include "platform/language/interpreter.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {

Runtime::Runtime(std::unique_ptr<QueryEngine> queries)
    : queries_(std::move(queries)), interpreter_(std::make_unique<Interpreter>(*this)) {
  // With no sessions yet, this one gets number 1, the one that EndSession() falls back on and
  // never removes.
  SwitchSession(CreateSession());
  DeclarePublic("_PAGENO") = 1;
  DeclarePublic("_PAGETOTAL") = 0;
  DeclarePublic("_TALLY") = 0;
  DeclarePublic("_MLINE") = 0;
  // Kept so that ReleaseVariable() can tell these two variables from others.
  pageNumber_ = variables_.Find(variables_.SymbolOf("_PAGENO"));
  pageTotal_ = variables_.Find(variables_.SymbolOf("_PAGETOTAL"));
}

Runtime::~Runtime() = default;

int Runtime::CreateSession() {
  // Takes the lowest free number, so the number of an ended session is used again.
  int id = 1;
  while (sessions_.contains(id)) ++id;
  // The formulas are tied to this session by its number, not to the one that is current when they
  // are made.
  sessions_.try_emplace(id, id, [this, id](std::string_view source) { return MakeFormula(source, id); });
  return id;
}

Runtime::SessionState& Runtime::StateOf(int session) {
  const auto found = sessions_.find(session);
  if (found == sessions_.end()) throw Error("no data session {}", session);
  return found->second;
}

void Runtime::SwitchSession(int id) {
  // Points into sessions_, so a session must not be erased while it is current.
  current_ = &StateOf(id);
}

void Runtime::EndSession(int id) {
  // Has to come before the erase, which would leave current_ dangling.
  if (Session().Id() == id) SwitchSession(1);
  if (id == 1) {
    StateOf(1).tables.CloseAll();
  } else {
    sessions_.erase(id);
  }
}

std::optional<std::string> Runtime::LocateFile(std::string_view name,
                                               std::string_view defaultExtension) const {
  const std::string file =
      defaultExtension.empty() ? std::string(name) : DefaultExtension(name, defaultExtension);
  // The plain full path is tried first, then the folders of the search path. An absolute name is
  // not searched for any further.
  if (auto found = FindFile(FullPath(file)); found || IsAbsolutePath(file)) return found;
  const std::string folders = ReplaceAll(searchPath, ",", ";");
  for (const std::string_view folder : Split(folders, ';')) {
    if (auto found = FindFile(ResolvePath(FullPath(Trim(folder, " \"")), file))) return found;
  }
  return std::nullopt;
}

std::shared_ptr<const Database> Runtime::OpenDatabase(std::string_view name) {
  const auto path = LocateFile(name, "dbc");
  const auto open = std::ranges::find_if(databases_, [&](const auto& database) {
    // When no file is found, an open database is still matched by its bare name, so one outside
    // the folders searched can be reached. That is why the error for a missing file comes only
    // after this search.
    return path ? database->Path() == *path : EqualsIgnoringCase(StemOf(database->Path()), name);
  });
  if (open != databases_.end()) return *open;
  if (!path) throw Error("database {} does not exist", name);
  return databases_.emplace_back(std::make_shared<Database>(*path));
}

bool Runtime::IsDatabaseOpen(std::string_view name) const {
  return std::ranges::any_of(databases_, [&](const auto& database) {
    return EqualsIgnoringCase(StemOf(database->Path()), StemOf(name));
  });
}

void Runtime::CloseDatabases() {
  CurrentDatabase() = nullptr;
  databases_.clear();
}

std::shared_ptr<Table> Runtime::OpenFile(std::string_view name) const {
  const auto path = LocateFile(name, "dbf");
  if (!path) throw Error("table {} does not exist", DefaultExtension(name, "dbf"));
  return OpenTable(*path);
}

// Null when the database has no table or view of that name.
std::shared_ptr<Table> Runtime::OpenFromDatabase(const std::shared_ptr<const Database>& database,
                                                 std::string_view name, bool withData) {
  if (const auto path = database->FindTablePath(name)) {
    // When the file is not at the path that the database gives, its bare name is looked up in the
    // usual folders. If that fails too, the given path goes on, and the error names it.
    const bool moved = !FindFile(*path) && LocateFile(FileNameOf(*path), "dbf");
    return OpenFile(moved ? FileNameOf(*path) : *path);
  }
  const auto view = database->FindView(name);
  if (!view) return nullptr;
  if (view->remote)
    throw Error("{} is a remote view: connections to database servers are not supported", name);
  const Interpreter::Nesting nesting(*interpreter_);
  // While the view is opened, the database it belongs to is the current one; afterwards the
  // earlier one is back.
  const auto restore = Temporarily(CurrentDatabase(), database);
  return Queries().OpenView(*this, *view, withData);
}

Runtime::NamedTable Runtime::OpenNamed(std::string_view name, bool withData) {
  name = Trim(name);
  std::shared_ptr<const Database> database = CurrentDatabase();
  const size_t mark = name.rfind('!');
  // A "!" counts only after the folder: "sales!items" is table items in database sales, but in
  // "data!x/items" the mark belongs to the folder's name.
  const bool qualified = mark != std::string_view::npos && mark >= FolderOf(name).size();
  if (qualified) {
    database = OpenDatabase(name.substr(0, mark));
    name.remove_prefix(mark + 1);
  }
  std::shared_ptr<Table> table = database ? OpenFromDatabase(database, name, withData) : nullptr;
  // A qualified name must exist in its database. One without a qualifier falls back to a table
  // file, and then carries no alias of its own.
  if (!table && qualified) throw Error("{}: no table or view {}", database->Path(), name);
  if (!table) return {OpenFile(name), ""};
  return {std::move(table), ReplaceAll(name, " ", "_")};
}

WorkArea& Runtime::Use(std::string_view name, std::string_view alias, int area, bool withData) {
  const NamedTable named = OpenNamed(name, withData);
  return Session().Open(named.table, alias.empty() ? named.alias : alias, area);
}

Formula Runtime::MakeFormula(std::string_view source) {
  return MakeFormula(source, Session().Id());
}

Formula Runtime::MakeFormula(std::string_view source, int session) {
  // The text is parsed once, here, so a faulty formula fails when it is made and not at its first
  // use.
  auto expression = NamingExpression(source, [&] { return Expression(source); });
  // Holds the address of the session's state as well as the runtime, so a formula may be evaluated
  // only while both exist.
  return {std::string(source), [this, state = &StateOf(session), expression = std::move(expression)] {
            const auto restore = Temporarily(current_, state);
            return interpreter_->EvaluateNested(expression);
          }};
}

QueryEngine& Runtime::Queries() {
  if (!queries_) throw Error("SQL statements and views need a query engine, and this run time has none");
  return *queries_;
}

Value* Runtime::FindVariable(std::string_view name) {
  const VariablePtr variable = variables_.Find(variables_.SymbolOf(ToUpper(name)));
  // The result points into the variable and does not keep it alive, so it holds only until the
  // variable is released.
  return variable ? &variable->Get() : nullptr;
}

Value& Runtime::DeclarePublic(std::string_view name) {
  return variables_.DeclarePublic(variables_.SymbolOf(ToUpper(name)))->Get();
}

void Runtime::ReleaseVariable(std::string_view name) {
  Variables::Symbol& symbol = variables_.SymbolOf(ToUpper(name));
  const VariablePtr variable = variables_.Find(symbol);
  // Compares the variables themselves and not their names: another variable that is also called
  // _PAGENO can be released.
  if (variable != pageNumber_ && variable != pageTotal_) variables_.Release(symbol);
}

Runtime::PrivateScope::PrivateScope(Runtime& runtime)
    : variables_(runtime.variables_), scope_(variables_, Variables::Scope::kBlock) {}

void Runtime::PrivateScope::Define(std::string_view name, Value value) {
  scope_.Declare(variables_.SymbolOf(ToUpper(name)), std::make_shared<Variable>(std::move(value)), false);
}

void Runtime::DefineFunction(std::string_view name, HostFunction function) {
  interpreter_->DefineFunction(ToUpper(name), std::move(function));
}

Value Runtime::Evaluate(std::string_view expression) {
  // Parsing and evaluating both run inside NamingExpression(), whereas MakeFormula() wraps only
  // the parsing.
  return NamingExpression(expression, [&] { return Expression(expression).Evaluate(*this); });
}

void Runtime::Run(std::string_view source, std::string_view name) {
  const ProgramPtr program = CompileProgram(source, name);
  // The routine shares the program, so the block outlives this call's own pointer if need be.
  interpreter_->Call({.routine = {program, &program->main}});
}

Value Runtime::CallProcedure(std::string_view programFile, std::string_view procedure,
                             std::span<Value> arguments, const SourceMap* map) {
  // Throws when the file has no such procedure, before any argument is passed.
  const Routine routine = RoutineOf(interpreter_->ReadProgram(programFile, map), ToUpper(procedure));
  return ByReference(arguments, [&](const References& references) {
    return interpreter_->Call({.routine = routine, .arguments = references});
  });
}

}  // namespace norvex
