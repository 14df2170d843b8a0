#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvex {

inline constexpr std::string_view kWhiteSpace = " \t\r\n";

inline std::string_view TrimLeft(std::string_view text, std::string_view characters = " ") {
  const size_t first = text.find_first_not_of(characters);
  return text.substr(first == std::string_view::npos ? text.size() : first);
}

inline std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

inline std::string_view TrimRight(std::string_view text, std::string_view characters) {
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

inline std::string_view Trim(std::string_view text, std::string_view characters = " ") {
  return TrimLeft(TrimRight(text, characters), characters);
}

// Whether the text holds nothing but blanks, tabs and line breaks.
inline bool IsBlank(std::string_view text) {
  return text.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The byte offset of the first `part` at or after byte `from`, or npos.
size_t FindIgnoringCase(std::string_view text, std::string_view part, size_t from = 0);

inline bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return FindIgnoringCase(text, part) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The parts between the separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The lines of a text whose lines end in CR LF, CR or LF. A break at the very end starts no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

// A name of ten characters, an underscore and then capitals and digits, that this process has not given out
// before and that another process is very unlikely to give.
std::string UniqueName();

}  // namespace norvex
