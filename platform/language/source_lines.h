#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

// One statement of a program.
struct SourceLine {
  int number = 0;  // of its first line
  std::string text;
  std::vector<std::string> literalLines;  // those between TEXT and ENDTEXT
  int last = 0;                           // the number of its last line, which a semicolon may continue
};

// How errors name a line of the source, given its number and its text.
using LinePlace = std::function<std::string(int line, std::string_view text)>;

// Drops comments, joins continued lines and replaces the constants of #DEFINE.
std::vector<SourceLine> ReadSourceLines(std::string_view source, const LinePlace& place);

// Whether the statement begins with these keywords, and not with a variable of that name.
bool BeginsWithKeyword(std::string_view statement, std::string_view keywords);

}  // namespace norvex
