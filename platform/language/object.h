#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/language/runtime.h"

namespace norvex {

// An instance of a class of the report language. Errors name the class and the member.
class Object {
 public:
  Value GetProperty(std::string_view name) const;
  Value CallMethod(Runtime& runtime, std::string_view name, std::span<Value> arguments = {});

  // Fires the Destroy event of the object and of its members, once. Dropping the last reference runs no code.
  void Destroy(Runtime& runtime);
};

// An object whose methods are the host's functions, for report code to call back through.
std::shared_ptr<Object> MakeHostObject(std::map<std::string, Runtime::HostFunction> methods);

}  // namespace norvex
