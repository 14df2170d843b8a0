#include "platform/language/object.h"

#include "platform/language/interpreter.h"

namespace norvex {

Value Object::GetProperty(std::string_view name) const {
  return Property(ToUpper(name))->Get();
}

Value Object::CallMethod(Runtime& runtime, std::string_view name, std::span<Value> arguments) {
  return ByReference(
      arguments, [&](const References& references) { return Invoke(runtime, ToUpper(name), references); });
}

void Object::Destroy(Runtime& runtime) {
  if (std::exchange(destroyed_, true)) return;
  const Interpreter::Nesting nesting(runtime.GetInterpreter());
  if (methods_.contains("DESTROY")) Invoke(runtime, "DESTROY");
  for (const auto& member : std::vector(members_)) member->Destroy(runtime);
}

bool Object::HasMember(const std::string& name) const {
  return properties_.contains(name) || methods_.contains(name) || (name == "PARENT" && !parent_.expired());
}

VariablePtr Object::FindProperty(const std::string& name) const {
  const auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : found->second;
}

VariablePtr Object::Property(const std::string& name) const {
  VariablePtr property = FindProperty(name);
  if (!property) throw Error("class {} has no property {}", className_, name);
  return property;
}

VariablePtr Object::AddProperty(const std::string& name) {
  VariablePtr& property = properties_[name];
  if (!property) property = std::make_shared<Variable>();
  return property;
}

Value Object::ReadMember(Runtime& runtime, const std::string& name) {
  if (name == "PARENT" && !parent_.expired()) return parent_.lock();
  if (!properties_.contains(name) && methods_.contains(name)) return Invoke(runtime, name);
  return Property(name)->Get();
}

void Object::AddBehaviour(const std::string& name, Behaviour behaviour) {
  methods_[name].behaviour = std::move(behaviour);
}

void Object::Override(const std::string& name, Routine routine) {
  methods_[name].versions.push_back(std::move(routine));
}

Value Object::Invoke(Runtime& runtime, const std::string& name, const References& arguments) {
  const auto found = methods_.find(name);
  if (found == methods_.end()) throw Error("class {} has no method {}", className_, name);
  const auto keepAlive = shared_from_this();
  Dispatch dispatch{name};
  Value result = InvokeLevel(runtime, dispatch, found->second.versions.size(), arguments);
  if (dispatch.runsDefault) InvokeLevel(runtime, dispatch, 0, arguments);
  return result;
}

Value Object::InvokeLevel(Runtime& runtime, Dispatch& dispatch, size_t levels, const References& arguments) {
  const Method& method = methods_.at(dispatch.method);
  Interpreter& interpreter = runtime.GetInterpreter();
  if (levels > 0) {
    return interpreter.Call(
        {method.versions[levels - 1], arguments, shared_from_this(), &dispatch, levels - 1});
  }
  dispatch.runsDefault = false;
  if (!method.behaviour) return true;
  const Interpreter::Nesting nesting(interpreter);
  return method.behaviour(runtime, ValuesOf(arguments));
}

void Object::SetClassName(const std::string& name) {
  AddProperty("PARENTCLASS")->Set(std::exchange(className_, name));
  AddProperty("CLASS")->Set(name);
  AddProperty("NAME")->Set(name);
}

void Object::AddMember(const std::string& name, const std::shared_ptr<Object>& member, bool runsInit) {
  AddProperty(name)->Set(member);
  member->parent_ = weak_from_this();
  member->awaitsInit_ = runsInit;
  members_.push_back(member);
}

bool Object::Initialize(Runtime& runtime, const References& arguments) {
  return InitializeMembers(runtime) && FireInit(runtime, arguments);
}

bool Object::InitializeMembers(Runtime& runtime) {
  const Interpreter::Nesting nesting(runtime.GetInterpreter());
  for (const auto& member : std::vector(members_)) {
    if (std::exchange(member->awaitsInit_, false) && !member->Initialize(runtime, {})) return false;
  }
  return true;
}

bool Object::FireInit(Runtime& runtime, const References& arguments) {
  awaitsInit_ = false;
  return !methods_.contains("INIT") || Invoke(runtime, "INIT", arguments) != Value(false);
}

void Object::Clear() {
  members_.clear();
  for (const auto& [name, property] : properties_) {
    if (property->IsArray() || property->Get().Is(Value::Type::kObject)) property->Set(Null{});
  }
}

std::shared_ptr<Object> MakeHostObject(const std::map<std::string, Runtime::HostFunction>& methods) {
  auto object = std::make_shared<Object>("Host");
  for (const auto& [name, function] : methods) {
    object->AddBehaviour(ToUpper(name), [function = function](Runtime&, std::span<const Value> arguments) {
      return function(arguments);
    });
  }
  return object;
}

}  // namespace norvex
