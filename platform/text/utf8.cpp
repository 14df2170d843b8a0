/*
 * Decodes and encodes UTF-8, and counts, cuts and changes the case of text by characters. All
 * reading goes through NextCharacter(), which handles ASCII itself and passes other bytes to
 * NextWideCharacter(). Malformed input never stops a loop: each bad byte reads as a replacement
 * character and the offset still moves on.
 */
#include "platform/text/utf8.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace norvex {
namespace {

// Letter case must not depend on the user's locale.
locale_t UnicodeLocale() {
  // Made once, at first use, and kept for the life of the process. "C" stands in where the system
  // has no "C.UTF-8".
  static const locale_t locale = [] {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  return locale;
}

size_t SkipCharacters(std::string_view text, size_t offset, size_t count) {
  // A character takes at least one byte, so such a count covers all the rest; this also answers
  // npos without a walk. The offset must not exceed the size.
  if (count >= text.size() - offset) return text.size();
  for (; count > 0 && offset < text.size(); --count) NextCharacter(text, offset);
  return offset;
}

template <typename Map>
std::string MapCharacters(std::string_view text, Map map) {
  std::string result;
  // ASCII needs no decoding, but the map must then turn ASCII into ASCII, since each result is
  // stored in one byte.
  if (IsAscii(text)) {
    result = text;
    for (char& c : result) c = static_cast<char>(map(static_cast<char32_t>(c)));
    return result;
  }
  result.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) AppendCharacter(result, map(NextCharacter(text, offset)));
  return result;
}

}  // namespace

char32_t NextWideCharacter(std::string_view text, size_t& offset) {
  // The smallest character for each number of further bytes; anything lower is an overlong form,
  // such as C0 80 for zero.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // The offset moves by one byte only until the whole sequence has proved valid, so E2 41 reads as
  // a replacement character and then "A".
  const auto lead = static_cast<unsigned char>(text[offset++]);
  const size_t more = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (more == 0 || more > text.size() - offset) return kReplacementCharacter;
  // The mask keeps the lead's payload bits. E2 82 AC starts with 2, then becomes 0x82 and finally
  // 0x20AC.
  char32_t character = lead & (0x3F >> more);
  for (const char byte : text.substr(offset, more)) {
    if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
    character = character << 6 | (byte & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  if (character < kSmallest[more] || character > 0x10FFFF || surrogate) return kReplacementCharacter;
  offset += more;
  return character;
}

void AppendCharacter(std::string& text, char32_t character) {
  constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
  const int more = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  // The lead takes the topmost bits and the loop the rest, six at a time.
  text += static_cast<char>(kLead[more] | character >> (6 * more));
  for (int i = more - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
}

bool IsAscii(std::string_view text) {
  unsigned char bits = 0;
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size(); ++count) NextCharacter(text, offset);
  return count;
}

std::string_view Characters(std::string_view text, size_t first, size_t count) {
  const size_t begin = SkipCharacters(text, 0, first);
  return text.substr(begin, SkipCharacters(text, begin, count) - begin);
}

char32_t ToUpper(char32_t character) {
  if (character >= 0x80) return towupper_l(character, UnicodeLocale());
  return character >= 'a' && character <= 'z' ? character - ('a' - 'A') : character;
}

char32_t ToLower(char32_t character) {
  if (character >= 0x80) return towlower_l(character, UnicodeLocale());
  return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
}

bool IsLetter(char32_t character) {
  return iswalpha_l(character, UnicodeLocale()) != 0;
}

std::string ToUpper(std::string_view text) {
  return MapCharacters(text, [](char32_t c) { return ToUpper(c); });
}

std::string ToLower(std::string_view text) {
  return MapCharacters(text, [](char32_t c) { return ToLower(c); });
}

}  // namespace norvex
