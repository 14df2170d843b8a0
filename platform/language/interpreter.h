#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language/expression.h"
#include "platform/language/program.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/utf8.h"

namespace norvex {

// One call of a method of an object, which may pass through the code of several classes.
struct Dispatch {
  std::string method;
  bool runsDefault = true;  // until NODEFAULT, or until DODEFAULT() has run the built-in behaviour
};

// A running procedure or method.
struct Frame {
  Routine routine;
  References arguments;
  std::shared_ptr<Object> self;
  Dispatch* dispatch = nullptr;
  size_t level = 0;  // how many inherited versions of the method lie below this one
  std::shared_ptr<Object> with;
  Value result = true;
  const Frame* caller = nullptr;
};

// The side of a Runtime that finds and calls report code, and keeps it within bounds. Names are in upper
// case.
class Interpreter {
 public:
  // Marks a step that may lead to itself again. Throws before the stack can overflow.
  class Nesting {
   public:
    explicit Nesting(Interpreter& interpreter);
    ~Nesting() { --interpreter_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Interpreter& interpreter_;
  };

  explicit Interpreter(Runtime& runtime) : runtime_(runtime) {}
  ~Interpreter();

  // Counts a loop pass or a call against the run time's limit.
  void CountStep();
  // While this holds, report code must not catch the error: it would only run into the limit again.
  bool LimitReached() const { return limitReached_; }
  // Code runs in goes, each begun from outside any code with steps of its own. EndlessGo() is the last go
  // that ran into the step limit and was so taken to be endless; 0 for none.
  int64_t Goes() const { return goes_; }
  int64_t EndlessGo() const { return endlessGo_; }

  Frame& CurrentFrame() { return *frame_; }
  Value Call(Frame frame);
  // A function of the host, a procedure of a running program or procedure file, or a program file.
  Value CallFunction(const std::string& name, References arguments);
  // Evaluates an expression that report code has supplied. Errors name it.
  Value EvaluateNested(const Expression& expression);

  void DefineFunction(const std::string& name, Runtime::HostFunction function);

  ProgramPtr ReadProgram(std::string_view file, const SourceMap* map = nullptr) const;
  // The same, but read only once while the current folder and the search path stay as they are.
  ProgramPtr LoadProgram(const std::string& file);

  // The running programs, innermost first, and then the procedure files.
  std::vector<ProgramPtr> VisiblePrograms() const;

  // Holds on to a new object, so that neither a circle of objects leaks nor a long chain unwinds recursively.
  void Adopt(std::shared_ptr<Object> object);

  // What commands leave behind for later ones.
  std::vector<ProgramPtr> procedureFiles;                                 // SET PROCEDURE
  bool mergesText = false;                                                // SET TEXTMERGE
  std::array<int64_t, 2> bufferMemory{};                                  // SYS(3050): 0 until asked
  std::vector<std::string> filesToCome;                                   // SYS(2000): next ones, last first
  std::map<std::pair<int, int>, std::function<void(Runtime&)>> searches;  // LOCATE, by session and work area

 private:
  ProgramPtr FindProgram(const std::string& file);
  [[noreturn]] void ReachLimit(std::string_view message);

  Runtime& runtime_;
  Frame outermost_;
  Frame* frame_ = &outermost_;
  int depth_ = 0;
  uintptr_t stackStart_ = 0;
  int64_t steps_ = 0;
  bool limitReached_ = false;
  int64_t goes_ = 0;
  int64_t endlessGo_ = 0;
  std::map<std::string, Runtime::HostFunction> hostFunctions_;
  std::map<std::string, ProgramPtr> programs_;
  std::string programFolders_;
  std::vector<std::shared_ptr<Object>> objects_;
  size_t nextSweep_ = 0;
};

// Runs the action and puts the expression in front of any error.
template <typename Action>
auto NamingExpression(std::string_view source, const Action& action) {
  try {
    return action();
  } catch (const Error& error) {
    const std::string prefix = fmt::format("\"{}\": ", Characters(source, 0, 200));
    if (std::string_view(error.what()).find(prefix) != std::string_view::npos) throw;
    throw Error("{}{}", prefix, error.what());
  }
}

std::vector<Value> ValuesOf(const References& references);

// Calls with references to the values, which afterwards hold what the callee has assigned.
Value ByReference(std::span<Value> values, const std::function<Value(const References&)>& call);

}  // namespace norvex
