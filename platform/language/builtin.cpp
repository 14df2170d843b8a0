/*
 * Puts the function tables of nine topics into one index and finds a function there by its whole
 * name or an abbreviation. The index is built at the first lookup and kept; its keys and entries
 * point into the topic tables, which must therefore outlive it. The other functions are shared
 * limits for numbers and for the size of texts and searches.
 */
#include "platform/language/builtin.h"

#include <algorithm>
#include <map>

#include "platform/language/functions.h"
#include "platform/language/lexer.h"
#include "platform/language/operators.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// Every name and abbreviation. Of the names that begin alike the shortest wins: SUBS is SUBSTR, not SUBSTRC.
std::map<std::string_view, const Builtin*> IndexBuiltins() {
  std::map<std::string_view, const Builtin*> index;
  for (const auto topic :
       {ChoiceFunctions(), ConversionFunctions(), DateFunctions(), FileFunctions(), NumberFunctions(),
        SearchFunctions(), SurroundingsFunctions(), TableFunctions(), TextFunctions()}) {
    for (const Builtin& builtin : topic) {
      const std::string_view name = builtin.name;
      // A name shorter than the shortest abbreviation is entered whole only.
      for (size_t length = std::min(name.size(), kShortestAbbreviation); length <= name.size(); ++length) {
        const Builtin*& entry = index[name.substr(0, length)];
        if (!entry || name.size() < entry->name.size()) entry = &builtin;
      }
    }
  }
  return index;
}

}  // namespace

const Builtin* FindBuiltin(std::string_view name) {
  static const auto kIndex = IndexBuiltins();
  const auto found = kIndex.find(name);
  return found == kIndex.end() ? nullptr : found->second;
}

int Integer(const Value& number) {
  constexpr int64_t kLimit = 1'000'000'000;
  return static_cast<int>(std::clamp(WholePart(number), -kLimit, kLimit));
}

size_t Count(const Value& number) {
  return static_cast<size_t>(std::max(Integer(number), 0));
}

void CheckTextSize(size_t size) {
  if (size > kMaxTextSize) throw Error("the text is too long");
}

void CheckSearchSize(std::string_view text, std::string_view part) {
  // The product bounds a plain search at 2^31 steps: a text of 16 MiB may be searched for a part
  // of up to 128 bytes.
  if (text.size() * part.size() > kMaxTextSize * 128) throw Error("the texts are too long to search");
}

}  // namespace norvex
