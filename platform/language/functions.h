// What the files of built-in functions share.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "platform/language/builtin.h"

namespace norvex {

std::span<const Builtin> ChoiceFunctions();
std::span<const Builtin> ConversionFunctions();
std::span<const Builtin> DateFunctions();
std::span<const Builtin> FileFunctions();
std::span<const Builtin> NumberFunctions();
std::span<const Builtin> SearchFunctions();
std::span<const Builtin> SurroundingsFunctions();
std::span<const Builtin> TableFunctions();
std::span<const Builtin> TextFunctions();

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

// Throws when comparing every place of one text with every place of the other would take too long.
void CheckSearchSize(std::string_view text, std::string_view part);

// A function that has nothing to find out on this host.
template <auto kAnswer>
Value Always(Runtime&, Arguments) {
  return kAnswer;
}

inline Value Unchanged(Runtime&, Arguments arguments) {
  return std::move(arguments[0]);
}

inline Value NoText(Runtime&, Arguments) {
  return "";
}

}  // namespace norvex
