/*
 * Builds objects from base classes and from class definitions in programs. Construct finds the
 * class and, for a derived one, goes through ConstructDerived back to itself for the parent, so an
 * object starts as its base object and gains the layers of its ancestors from the root downwards.
 * Members are built by the same recursion. Init is kept apart from building: CreateObject and
 * AddObject call Initialize once the object is complete, and CreateObject turns a refusal into
 * null.
 */
#include "platform/language/classes.h"

#include "platform/language/data_environment.h"
#include "platform/language/interpreter.h"
#include "platform/language/parser.h"

namespace norvex {
namespace {

using ObjectPtr = std::shared_ptr<Object>;

// The class names are in mixed case because scripts can read them as BASECLASS; Construct compares
// them in upper case. The property names are in upper case already.
struct BaseClass {
  std::string name;
  std::vector<std::pair<std::string, Value>> properties;
};

const std::vector<BaseClass>& BaseClasses() {
  static const std::vector<BaseClass> classes = {
      {"Custom", {}},
      {"Exception", {{"MESSAGE", ""}, {"ERRORNO", 0}}},
      {"Cursor",
       {{"ALIAS", ""},
        {"CURSORSOURCE", ""},
        {"DATABASE", ""},
        {"ORDER", ""},
        {"ORDERDIRECTION", 0},
        {"FILTER", ""},
        {"BUFFERMODEOVERRIDE", 1},
        {"EXCLUSIVE", false},
        {"READONLY", false},
        {"NODATAONLOAD", false}}},
      {"Relation",
       {{"PARENTALIAS", ""},
        {"CHILDALIAS", ""},
        {"CHILDORDER", ""},
        {"RELATIONALEXPR", ""},
        {"ONETOMANY", false}}},
      {"Dataenvironment",
       {{"AUTOOPENTABLES", true}, {"AUTOCLOSETABLES", true}, {"INITIALSELECTEDALIAS", ""}, {"OPENVIEWS", 0}}},
  };
  return classes;
}

ObjectPtr Construct(Runtime& runtime, const std::string& className, const ProgramPtr& home);

void ConstructMember(Runtime& runtime, Object& owner, const ClassDefinition::Member& member,
                     const ProgramPtr& home) {
  const ObjectPtr object = Construct(runtime, member.className, home);
  object->AddProperty("NAME")->Set(member.name);
  owner.AddMember(ToUpper(member.name), object, member.runsInit);
}

// AddObject(name, class)
Value AddObject(Runtime& runtime, Object& owner, std::span<const Value> arguments) {
  if (arguments.size() != 2) throw Error("AddObject takes a name and a class");
  // With no home program, the class is looked for among the base classes and the visible programs
  // only. The false leaves Init to the next line, whose result is the answer of the call.
  ConstructMember(runtime, owner, {arguments[0].AsText(), arguments[1].AsText(), false}, nullptr);
  return ObjectPtr(owner.Members().back())->Initialize(runtime, {});
}

ObjectPtr MakeBaseObject(const BaseClass& base) {
  ObjectPtr object = base.name == "Dataenvironment" ? MakeDataEnvironment() : std::make_shared<Object>("");
  // A derived class later replaces this class name with its own, while BASECLASS keeps the name of
  // the base class.
  object->SetClassName(base.name);
  object->AddProperty("BASECLASS")->Set(base.name);
  for (const char* name : {"COMMENT", "TAG"}) object->AddProperty(name)->Set("");
  for (const auto& [name, value] : base.properties) object->AddProperty(name)->Set(value);
  for (const char* name : {"INIT", "DESTROY"}) object->AddEvent(name);
  for (const auto& [name, method] :
       {std::pair("ADDPROPERTY", &AddProperty), std::pair("ADDOBJECT", &AddObject)}) {
    // The behaviour is stored in the object itself, so it holds a plain reference. A shared
    // pointer here would make the object own itself, and it would never be freed.
    object->AddBehaviour(
        name, [&self = *object, method = method](Runtime& runtime, std::span<const Value> arguments) {
          return method(runtime, self, arguments);
        });
  }
  return object;
}

void AddMethod(Object& object, std::string_view path, const Routine& routine) {
  Object* owner = &object;
  for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
    owner = owner->GetProperty(path.substr(0, dot)).AsObject().get();
    path.remove_prefix(dot + 1);
  }
  owner->Override(std::string(path), routine);
}

// The order matters. The parent comes first, with its own initializer already run, so values set
// here replace inherited ones. Members must exist before the methods, whose paths may lead into
// them, and the initializer runs last because it may use all of these.
ObjectPtr ConstructDerived(Runtime& runtime, const ClassDefinition& definition, const ProgramPtr& home) {
  Interpreter& interpreter = runtime.GetInterpreter();
  const ProgramPtr parentHome =
      definition.parentFile.empty() ? home : interpreter.LoadProgram(definition.parentFile);
  ObjectPtr object = Construct(runtime, definition.parent, parentHome);
  object->SetClassName(definition.name);
  for (const std::string& name : definition.properties) object->AddProperty(name);
  for (const auto& member : definition.members) ConstructMember(runtime, *object, member, home);
  for (const auto& [name, body] : definition.methods) AddMethod(*object, name, {home, &body});
  interpreter.Call({.routine = {home, &definition.initializer}, .self = object});
  return object;
}

// An object whose Init has not run yet. `home` is the program to search first, if any.
ObjectPtr Construct(Runtime& runtime, const std::string& className, const ProgramPtr& home) {
  Interpreter& interpreter = runtime.GetInterpreter();
  const Interpreter::Nesting nesting(interpreter);
  const std::string name = ToUpper(className);
  const auto adopt = [&](const ObjectPtr& object) {
    // Only Empty and base objects are adopted here. A derived object is the one its base class
    // made, so it has been adopted once already.
    interpreter.Adopt(object);
    return object;
  };
  // An Empty object gets none of the properties, events and behaviours that MakeBaseObject adds.
  if (name == "EMPTY") return adopt(std::make_shared<Object>("Empty"));
  // Base classes are tried before the programs, so a program cannot replace one by defining a
  // class of the same name.
  for (const BaseClass& base : BaseClasses()) {
    if (name == ToUpper(base.name)) return adopt(MakeBaseObject(base));
  }
  std::vector<ProgramPtr> programs = interpreter.VisiblePrograms();
  if (home) programs.insert(programs.begin(), home);
  for (const ProgramPtr& program : programs) {
    const auto found = program->classes.find(name);
    // The program where the class was found becomes the home for its parent and members, so their
    // classes are looked for there first.
    if (found != program->classes.end()) return ConstructDerived(runtime, found->second, program);
  }
  throw Error("no class {}", className);
}

}  // namespace

Value CreateObject(Runtime& runtime, const std::string& className, const std::string& file,
                   const References& arguments) {
  const ProgramPtr home = file.empty() ? nullptr : runtime.GetInterpreter().LoadProgram(file);
  const ObjectPtr object = Construct(runtime, className, home);
  return object->Initialize(runtime, arguments) ? Value(object) : Value(Null{});
}

Value AddProperty(Runtime& runtime, Object& object, std::span<const Value> arguments) {
  if (arguments.empty()) throw Error("AddProperty takes the name of a property");
  TokenStream tokens(arguments[0].AsText());
  const VariablePtr property = object.AddProperty(tokens.ExpectName());
  // The name may carry dimensions, as in "Items[3, 2]": the name is read first, then the sizes are
  // parsed from the bracket on and evaluated at once.
  if (tokens.Is("(") || tokens.Is("[")) {
    const Interpreter::Nesting nesting(runtime.GetInterpreter());
    property->Dimension(EvaluateAll(runtime, ExpressionParser(tokens).ParseArguments()));
  }
  tokens.ExpectEnd();
  if (arguments.size() > 1) property->Set(arguments[1]);
  return true;
}

}  // namespace norvex
