// The functions that need their arguments unevaluated, or the interpreter itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/language/node.h"

namespace norvex {

struct Form {
  std::string_view name;
  int minArguments;
  int maxArguments;
  Value (*function)(Runtime& runtime, const Nodes& arguments);
};

std::span<const Form> ArrayForms();

// A call of the form or built-in function of that name, which is in upper case and may be cut to four
// letters; else of whatever has the name when the call is evaluated.
NodePtr MakeFunctionCall(const std::string& name, Nodes arguments);

}  // namespace norvex
