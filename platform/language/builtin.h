// The built-in functions: one table of small functions, in files by topic.
#pragma once

#include <span>
#include <string_view>

#include "platform/table/value.h"

namespace norvex {

class Runtime;

// No function or operator makes a text of more bytes than this; it throws instead.
inline constexpr size_t kMaxTextSize = 16 * 1024 * 1024;

// The evaluated arguments of a call. A function may move from them.
using Arguments = std::span<Value>;

struct Builtin {
  enum Nulls { kNullGivesNull, kTakesNull };

  std::string_view name;  // in upper case
  int minArguments;
  int maxArguments;
  Value (*function)(Runtime& runtime, Arguments arguments);
  Nulls nulls = kNullGivesNull;  // the caller answers null itself when any argument is null
};

// By its name in upper case, which may be cut to four letters or more. Null when there is none.
const Builtin* FindBuiltin(std::string_view name);

}  // namespace norvex
