/*
 * Finds and runs report code, and stops it when it goes too deep, takes too many steps or holds
 * too many objects. CallFunction resolves a name to a host function, a procedure or a program
 * file, and Call runs the routine on a frame linked to its caller. Every such entry opens a
 * Nesting; the outermost one begins a new go and resets the step count and the limit flag.
 * Programs read by name are cached until the folders change, and adopted objects stay in a list
 * that is swept as it grows.
 */
#include "platform/language/interpreter.h"

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/language/object.h"
#include "platform/text/code_page.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

constexpr int kMaxDepth = 128;
// Each level may hold deeply nested blocks and expressions, so the count of levels alone is no bound.
constexpr intptr_t kMaxStackBytes = 3 << 20;
constexpr size_t kMaxObjects = 200'000;
constexpr uint64_t kMaxProgramBytes = 16 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

Interpreter::Nesting::Nesting(Interpreter& interpreter) : interpreter_(interpreter) {
  // The stack grows downwards, so the start minus this address is the number of bytes in use since
  // the outermost entry.
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (interpreter.depth_ == 0) {
    interpreter.stackStart_ = here;
    ++interpreter.goes_;
    interpreter.steps_ = 0;
    interpreter.limitReached_ = false;
  }
  // The check comes before the depth is raised: when a constructor throws, its destructor does not
  // run, and nothing would lower the depth again.
  if (interpreter.depth_ >= kMaxDepth ||
      static_cast<intptr_t>(interpreter.stackStart_ - here) > kMaxStackBytes) {
    interpreter.ReachLimit("calls are nested too deeply");
  }
  ++interpreter.depth_;
}

Interpreter::~Interpreter() {
  for (const auto& object : objects_) object->Clear();
}

// The flag is set before the throw, so that a handler can already see it. It stays set until the
// next go begins.
void Interpreter::ReachLimit(std::string_view message) {
  limitReached_ = true;
  throw Error("{}", message);
}

// A step equal to the limit still passes. Only this limit marks the go as endless; depth and
// object limits do not.
void Interpreter::CountStep() {
  if (++steps_ <= runtime_.stepLimit) return;
  endlessGo_ = goes_;
  ReachLimit("the code does not come to an end");
}

Value Interpreter::Call(Frame frame) {
  // This must precede CountStep, since an outermost Nesting sets the steps to 0 and would wipe out
  // the count of this call.
  const Nesting nesting(*this);
  CountStep();
  const Variables::Scope scope(runtime_.GetVariables(), Variables::Scope::kProcedure);
  frame.caller = frame_;
  const auto restore = Temporarily(frame_, &frame);
  RunBlock(runtime_, *frame.routine.body);
  return std::move(frame.result);
}

Value Interpreter::CallFunction(const std::string& name, References arguments) {
  // A host function hides procedures and programs of the same name. It receives plain values, so
  // it cannot assign to the caller's variables.
  if (const auto found = hostFunctions_.find(name); found != hostFunctions_.end()) {
    const Nesting nesting(*this);
    const Runtime::HostFunction function = found->second;  // it may remove itself
    return function(ValuesOf(arguments));
  }
  for (const ProgramPtr& program : VisiblePrograms()) {
    if (program->procedures.contains(name)) return Call({RoutineOf(program, name), std::move(arguments)});
  }
  const ProgramPtr program = FindProgram(name);
  if (!program) throw Error("no function or program {}", name);
  return Call({EntryOf(program), std::move(arguments)});
}

Value Interpreter::EvaluateNested(const Expression& expression) {
  // The Nesting is opened inside the action, so that an error about the depth names the expression
  // too.
  return NamingExpression(expression.Source(), [&] {
    const Nesting nesting(*this);
    return expression.Evaluate(runtime_);
  });
}

void Interpreter::DefineFunction(const std::string& name, Runtime::HostFunction function) {
  if (function) {
    hostFunctions_[name] = std::move(function);
  } else {
    hostFunctions_.erase(name);
  }
}

ProgramPtr Interpreter::ReadProgram(std::string_view file, const SourceMap* map) const {
  const auto path = runtime_.LocateFile(file, "prg");
  if (!path) throw Error("program {} does not exist", file);
  const InputFile input(*path);
  if (input.Size() > kMaxProgramBytes) throw Error("{}: the program is too large", *path);
  const std::string bytes = input.Read(0, input.Size());
  if (bytes.starts_with(kByteOrderMark))
    return CompileProgram(bytes.substr(kByteOrderMark.size()), FileNameOf(*path), *path, map);
  return CompileProgram(CodePage::Get(runtime_.codePage).Decode(bytes), FileNameOf(*path), *path, map);
}

ProgramPtr Interpreter::FindProgram(const std::string& file) {
  const std::string folders = CurrentFolder() + runtime_.searchPath;
  // The same name may mean another file once the folders differ, so a change empties the cache.
  // This must happen before the reference below is taken, or that would dangle.
  if (std::exchange(programFolders_, folders) != folders) programs_.clear();
  ProgramPtr& program = programs_[file];
  // A name without a file leaves an empty entry, which is looked up again next time, so a program
  // created later is found.
  if (!program && runtime_.LocateFile(file, "prg")) program = ReadProgram(file);
  return program;
}

ProgramPtr Interpreter::LoadProgram(const std::string& file) {
  const std::string extension = ToUpper(ExtensionOf(file));
  if (!extension.empty() && extension != "PRG" && extension != "FXP") {
    throw Error("{}: report code can run only the source of programs in its own language", file);
  }
  // A name ending in FXP is accepted, but the source of the same name is what runs: "x.fxp" leads
  // to "x.prg".
  ProgramPtr program = FindProgram(ForceExtension(file, "prg"));
  if (!program) throw Error("program {} does not exist", file);
  return program;
}

std::vector<ProgramPtr> Interpreter::VisiblePrograms() const {
  std::vector<ProgramPtr> programs;
  // The outermost frame has no caller and ends the walk without being added. Only neighbouring
  // repeats are dropped: frames of A, A, B, A give A, B, A.
  for (const Frame* frame = frame_; frame->caller; frame = frame->caller) {
    if (programs.empty() || programs.back() != frame->routine.program)
      programs.push_back(frame->routine.program);
  }
  programs.insert(programs.end(), procedureFiles.begin(), procedureFiles.end());
  return programs;
}

void Interpreter::Adopt(std::shared_ptr<Object> object) {
  if (objects_.size() >= nextSweep_) {
    for (auto& held : objects_) {
      // A count of 1 means that only this list still holds the object.
      if (held.use_count() == 1) held = nullptr;
    }
    std::erase(objects_, nullptr);
    if (objects_.size() > kMaxObjects) ReachLimit("there are too many objects");
    // Waiting until the list has about doubled keeps sweeps rare: 100 survivors put the next one
    // at 216 objects.
    nextSweep_ = objects_.size() * 2 + 16;
  }
  objects_.push_back(std::move(object));
}

std::vector<Value> ValuesOf(const References& references) {
  std::vector<Value> values;
  values.reserve(references.size());
  for (const VariablePtr& reference : references) values.push_back(reference->Get());
  return values;
}

Value ByReference(std::span<Value> values, const std::function<Value(const References&)>& call) {
  References references;
  for (const Value& value : values) references.push_back(std::make_shared<Variable>(value));
  Value result = call(references);
  // The values are written back only after the call has returned; if it throws, they stay as they
  // were.
  for (size_t i = 0; i < values.size(); ++i) values[i] = references[i]->Get();
  return result;
}

}  // namespace norvex
