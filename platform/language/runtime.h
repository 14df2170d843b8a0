#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language/settings.h"
#include "platform/language/variables.h"
#include "platform/table/data_session.h"
#include "platform/table/database.h"

namespace norvex {

class Interpreter;
class Runtime;
struct SourceMap;

// The SQL side of the language, which lies in the layer above.
class QueryEngine {
 public:
  virtual ~QueryEngine() = default;

  // Carries out a SELECT, CREATE CURSOR or INSERT statement.
  virtual void Execute(Runtime& runtime, std::string_view statement) = 0;
  // The rows of a local view, or none of them when `withData` is false.
  virtual std::shared_ptr<Table> OpenView(Runtime& runtime, const Database::View& view, bool withData) = 0;
};

// The database run time: data sessions, variables, settings and programs. Names match in any letter case.
class Runtime {
 public:
  // Without a query engine, SQL statements and views fail with an error that says so.
  explicit Runtime(std::unique_ptr<QueryEngine> queries = nullptr);
  ~Runtime();

  // Data sessions. Session 1 always exists.
  DataSession& Session() { return current_->tables; }  // the current one
  int CreateSession();                                 // with default settings; it does not become current
  void SwitchSession(int id);
  void EndSession(int id);  // closes its tables; when it was current, session 1 becomes current

  Settings& GetSettings() { return current_->settings; }  // of the current session
  std::string searchPath;  // SET PATH: folders separated by semicolons or commas
  int codePage = 1252;     // of CHR(), ASC() and program files

  // Looks in the current folder and then along the search path.
  std::optional<std::string> LocateFile(std::string_view name, std::string_view defaultExtension) const;

  // USE: opens a table file, a table or view of the current database, or "database!name". Work area 0 is the
  // lowest free one. The selection stays.
  WorkArea& Use(std::string_view name, std::string_view alias = {}, int area = 0, bool withData = true);

  // What USE would open, without a work area.
  struct NamedTable {
    std::shared_ptr<Table> table;
    std::string alias;  // empty when the file's name gives it
  };
  NamedTable OpenNamed(std::string_view name, bool withData = true);

  // OPEN DATABASE: reads the container unless it is open already. It does not become current.
  std::shared_ptr<const Database> OpenDatabase(std::string_view name);
  // That of the current session; null when there is none.
  std::shared_ptr<const Database>& CurrentDatabase() { return current_->database; }
  bool IsDatabaseOpen(std::string_view name) const;
  void CloseDatabases();

  // An expression for a work area of the current session to evaluate. Errors name the expression.
  Formula MakeFormula(std::string_view source);

  QueryEngine& Queries();  // throws when there is none

  // Variables.

  // Null when none is visible; valid until that variable is released or becomes an array.
  Value* FindVariable(std::string_view name);
  Value& DeclarePublic(std::string_view name);  // false when new
  void ReleaseVariable(std::string_view name);
  Value& PageNumber() { return pageNumber_->Get(); }  // _PAGENO
  Value& PageTotal() { return pageTotal_->Get(); }    // _PAGETOTAL

  // Private variables that hide others of their name until the scope ends.
  class PrivateScope {
   public:
    explicit PrivateScope(Runtime& runtime);
    void Define(std::string_view name, Value value);

   private:
    Variables& variables_;
    Variables::Scope scope_;
  };

  // Functions that the host offers to report code. An empty function removes the name.
  using HostFunction = std::function<Value(std::span<const Value> arguments)>;
  void DefineFunction(std::string_view name, HostFunction function);

  // For one use; an Expression is for many. Errors name the expression.
  Value Evaluate(std::string_view expression);

  // Compiles and runs a program given as text. `name` stands for it in errors.
  void Run(std::string_view source, std::string_view name = "program");

  // DO procedure IN file WITH arguments, which are passed by reference. The file is in UTF-8 when it begins
  // with a byte-order mark, else in `codePage`. A map names its lines for a program that stands for code
  // written elsewhere.
  Value CallProcedure(std::string_view programFile, std::string_view procedure, std::span<Value> arguments,
                      const SourceMap* map = nullptr);

  // Report code that makes more loop passes and calls than this in one go is taken to be endless, and fails.
  int64_t stepLimit = 50'000'000;
  // So is a report whose code appends more rows than this to the table that it runs over, and more than the
  // table had when the report began. No report that ends comes near: it would print some 20,000 pages of rows
  // that it made itself.
  int64_t appendedRowLimit = 1'000'000;

  // For the parts of the language itself.
  Variables& GetVariables() { return variables_; }
  Interpreter& GetInterpreter() { return *interpreter_; }

 private:
  struct SessionState {
    SessionState(int id, DataSession::Compiler compile) : tables(id, std::move(compile)) {}
    DataSession tables;
    Settings settings;
    std::shared_ptr<const Database> database;
  };

  Formula MakeFormula(std::string_view source, int session);
  SessionState& StateOf(int session);
  std::shared_ptr<Table> OpenFromDatabase(const std::shared_ptr<const Database>& database,
                                          std::string_view name, bool withData);
  std::shared_ptr<Table> OpenFile(std::string_view name) const;

  std::unique_ptr<QueryEngine> queries_;
  std::map<int, SessionState> sessions_;
  SessionState* current_ = nullptr;
  std::vector<std::shared_ptr<const Database>> databases_;
  Variables variables_;
  VariablePtr pageNumber_;
  VariablePtr pageTotal_;
  std::unique_ptr<Interpreter> interpreter_;
};

}  // namespace norvex
