/*
 * Words the error raised when a Value is read as another type than it holds.
 */
#include "platform/table/value.h"

#include "platform/text/error.h"

namespace norvex {

void Value::ThrowMismatch(Type wanted) const {
  throw Error("data type mismatch: {} is expected, not {}", Describe(wanted), Describe(GetType()));
}

std::string_view Describe(Value::Type type) {
  // In the order of Value::Type, whose number is the index here; the variant's alternatives keep
  // that order too.
  constexpr std::string_view kNames[] = {"a logical value", "null",        "a number", "a currency amount",
                                         "a date",          "a date-time", "a text",   "binary data",
                                         "an object"};
  return kNames[static_cast<size_t>(type)];
}

}  // namespace norvex
