/*
 * Tests one text against the search: line breaks are removed, the first hit in any letter case is
 * found, then case and neighbours are checked.
 */
#include "shared/classes/norvex/preview/text_search.h"

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

bool IsLetterOrDigit(std::string_view line, size_t position) {
  const std::string_view bytes = Characters(line, position, 1);
  // A position past the end gives no bytes, so the end of the line counts as a word boundary.
  if (bytes.empty()) return false;
  size_t offset = 0;
  const char32_t character = NextCharacter(bytes, offset);
  return IsLetter(character) || (character >= '0' && character <= '9');
}

bool StandsAlone(std::string_view line, size_t first, size_t count) {
  return (first == 0 || !IsLetterOrDigit(line, first - 1)) && !IsLetterOrDigit(line, first + count);
}

}  // namespace

bool TextSearch::Matches(std::string_view source) const {
  std::string line(source);
  std::erase_if(line, [](char character) { return character == '\n' || character == '\r'; });
  const size_t offset = FindIgnoringCase(line, text);
  if (offset == std::string::npos || (matchCase && line.find(text) == std::string::npos)) return false;
  // StandsAlone counts characters, not bytes: a hit after "é " is at byte 3 but at character 2.
  return !wholeWord || StandsAlone(line, CharacterCount(line.substr(0, offset)), CharacterCount(text));
}

}  // namespace norvex
