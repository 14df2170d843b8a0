// Making objects from the classes of programs and from the base classes.
#pragma once

#include <span>
#include <string>

#include "platform/language/variables.h"

namespace norvex {

class Runtime;

// The new object, or null when an Init has refused it. With no `file`, the class is looked for in the running
// programs and the procedure files.
Value CreateObject(Runtime& runtime, const std::string& className, const std::string& file,
                   const References& arguments);

// The arguments are a name, which for an array has dimensions, and optionally a value.
Value AddProperty(Runtime& runtime, Object& object, std::span<const Value> arguments);

}  // namespace norvex
