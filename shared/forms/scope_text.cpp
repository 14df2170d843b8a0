#include "shared/forms/scope_text.h"

#include <algorithm>
#include <cctype>

#include "platform/text/strings.h"

namespace norvex {
namespace {

struct Keyword {
  std::string_view word;
  int count = 0;                            // in lower case
  size_t lowerCaseAt = 0;                   // the last of those
  size_t firstAt = std::string_view::npos;  // in any case
};

bool IsNameCharacter(unsigned char c) {
  return std::isalnum(c) || c == '_' || c >= 0x80;
}

// The end of the quoted text, name or single character that begins at `start`. A dot takes the name after it
// along, so that the field in "orders.for" is no keyword.
size_t EndOfToken(std::string_view text, size_t start) {
  const char first = text[start];
  if (first == '"' || first == '\'' || first == '[')
    return std::min(text.find(first == '[' ? ']' : first, start + 1), text.size() - 1) + 1;
  if (!IsNameCharacter(first) && first != '.') return start + 1;
  return std::find_if_not(text.begin() + start + 1, text.end(), IsNameCharacter) - text.begin();
}

Keyword Find(std::string_view text, std::string_view word) {
  Keyword keyword{word};
  for (size_t start = 0, end = 0; start < text.size(); start = end) {
    end = EndOfToken(text, start);
    const std::string_view token = text.substr(start, end - start);
    if (EqualsIgnoringCase(token, word)) keyword.firstAt = std::min(keyword.firstAt, start);
    if (token != word) continue;
    ++keyword.count;
    keyword.lowerCaseAt = start;
  }
  return keyword;
}

std::string Without(std::string_view text, const Keyword& keyword) {
  return keyword.count == 0 ? "" : std::string(text).erase(keyword.lowerCaseAt, keyword.word.size());
}

// One character separates a condition from its keyword and from the next.
std::string ClauseOf(std::string_view text, const Keyword& keyword, const Keyword& other) {
  const size_t start = keyword.firstAt + keyword.word.size() + 1;
  const size_t end = other.firstAt > keyword.firstAt ? other.firstAt - 1 : text.size();
  return start < end ? std::string(text.substr(start, end - start)) : "";
}

}  // namespace

ScopeConditions SplitScopeText(std::string_view text) {
  const Keyword forWord = Find(text, "for");
  const Keyword whileWord = Find(text, "while");
  if (forWord.count > 1 || whileWord.count > 1) return {};
  if (forWord.count == 0 || whileWord.count == 0) return {Without(text, forWord), Without(text, whileWord)};
  return {ClauseOf(text, forWord, whileWord), ClauseOf(text, whileWord, forWord)};
}

}  // namespace norvex
