#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language/program.h"
#include "platform/language/runtime.h"

namespace norvex {

struct Dispatch;

// An instance of a class of the report language. Errors name the class and the member.
class Object : public std::enable_shared_from_this<Object> {
 public:
  // The built-in behaviour of a method. It follows the code that classes give the method, unless NODEFAULT.
  using Behaviour = std::function<Value(Runtime& runtime, std::span<const Value> arguments)>;

  explicit Object(std::string className) : className_(std::move(className)) {}
  virtual ~Object() = default;

  Value GetProperty(std::string_view name) const;
  Value CallMethod(Runtime& runtime, std::string_view name, std::span<Value> arguments = {});

  // Fires the Destroy event of the object and of its members, once. Dropping the last reference runs no code.
  void Destroy(Runtime& runtime);

  // The rest serves the language itself, and takes names in upper case.

  bool HasMember(const std::string& name) const;
  VariablePtr FindProperty(const std::string& name) const;  // null when there is none
  VariablePtr Property(const std::string& name) const;
  VariablePtr AddProperty(const std::string& name);  // keeps one that exists
  // A property, the parent, or the result of a method that is named without parentheses.
  Value ReadMember(Runtime& runtime, const std::string& name);

  void AddBehaviour(const std::string& name, Behaviour behaviour);
  void AddEvent(const std::string& name) { methods_[name]; }
  void Override(const std::string& name, Routine routine);
  Value Invoke(Runtime& runtime, const std::string& name, const References& arguments = {});
  // Runs the topmost of the lowest `levels` versions of the method, or with none its built-in behaviour.
  Value InvokeLevel(Runtime& runtime, Dispatch& dispatch, size_t levels, const References& arguments);

  void SetClassName(const std::string& name);
  void AddMember(const std::string& name, const std::shared_ptr<Object>& member, bool runsInit);
  const std::vector<std::shared_ptr<Object>>& Members() const { return members_; }

  // Fires the Init events of the members and of the object. False when one of them refuses.
  virtual bool Initialize(Runtime& runtime, const References& arguments);

  // Lets go of all other objects.
  void Clear();

 protected:
  bool InitializeMembers(Runtime& runtime);
  bool FireInit(Runtime& runtime, const References& arguments);

 private:
  struct Method {
    Behaviour behaviour;
    std::vector<Routine> versions;  // that of the most derived class last
  };

  std::string className_;
  std::map<std::string, VariablePtr> properties_;
  std::map<std::string, Method> methods_;
  std::vector<std::shared_ptr<Object>> members_;
  std::weak_ptr<Object> parent_;
  bool awaitsInit_ = true;
  bool destroyed_ = false;
};

// An object whose methods are the host's functions, for report code to call back through.
std::shared_ptr<Object> MakeHostObject(const std::map<std::string, Runtime::HostFunction>& methods);

}  // namespace norvex
