// Text is UTF-8 everywhere inside Norvex; lengths and positions count characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norvex {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

char32_t NextWideCharacter(std::string_view text, size_t& offset);

// The character at byte `offset`, which must lie inside the text and is moved past it. A malformed byte reads
// as one kReplacementCharacter.
inline char32_t NextCharacter(std::string_view text, size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead >= 0x80) return NextWideCharacter(text, offset);
  ++offset;
  return lead;
}

void AppendCharacter(std::string& text, char32_t character);

bool IsAscii(std::string_view text);
size_t CharacterCount(std::string_view text);

// Up to `count` characters from character number `first` (from 0); empty beyond the end.
std::string_view Characters(std::string_view text, size_t first, size_t count = std::string_view::npos);

char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);
bool IsLetter(char32_t character);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace norvex
