#include "platform/language/macros.h"

#include "platform/language/builtin.h"
#include "platform/language/lexer.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// The offset of the next ampersand before a name, or npos.
size_t FindMacro(std::string_view source) {
  size_t offset = source.find('&');
  while (offset != std::string_view::npos && NameLength(source.substr(offset + 1)) == 0) {
    offset = source.find('&', offset + 1);
  }
  return offset;
}

}  // namespace

bool HasMacro(std::string_view source) {
  return FindMacro(source) != std::string_view::npos;
}

std::string ExpandMacros(Runtime& runtime, std::string_view source) {
  std::string expanded;
  for (size_t offset = FindMacro(source); offset != std::string_view::npos; offset = FindMacro(source)) {
    const std::string_view name = source.substr(offset + 1, NameLength(source.substr(offset + 1)));
    const size_t end = offset + 1 + name.size();
    const Value* value = runtime.FindVariable(name);
    const bool replaced = value && value->IsText();
    expanded += source.substr(0, replaced ? offset : end);
    if (replaced) expanded += value->AsText();
    if (expanded.size() > kMaxTextSize) throw Error("the macros expand to too long a text");
    source.remove_prefix(end);
    if (replaced && source.starts_with('.')) source.remove_prefix(1);
  }
  return expanded.append(source);
}

}  // namespace norvex
