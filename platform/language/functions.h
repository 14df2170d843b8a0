// What the files of built-in functions share.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "platform/language/builtin.h"

namespace norvex {

std::span<const Builtin> ChoiceFunctions();

// For `maxArguments`.
inline constexpr int kManyArguments = 255;

// The whole part of a number. It is held within a billion either way, so that two can be added safely.
int Integer(const Value& number);

inline int IntegerOr(Arguments arguments, size_t index, int otherwise) {
  return index < arguments.size() ? Integer(arguments[index]) : otherwise;
}

inline std::string_view TextOr(Arguments arguments, size_t index, std::string_view otherwise = {}) {
  return index < arguments.size() ? arguments[index].AsText() : otherwise;
}

// A length or count; a negative one is 0.
size_t Count(const Value& number);

inline Value Whole(std::integral auto number) {
  return Number{static_cast<double>(number)};
}

// Throws when a text of that many bytes would be too long.
void CheckTextSize(size_t size);

// A function that has nothing to find out on this host.
template <auto kAnswer>
Value Always(Runtime&, Arguments) {
  return kAnswer;
}

inline Value NoText(Runtime&, Arguments) {
  return "";
}

}  // namespace norvex
