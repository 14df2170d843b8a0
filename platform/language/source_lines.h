#pragma once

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

// Drops comments, joins continued lines and replaces the constants of #DEFINE. `name` stands for the program
// in errors.
std::vector<SourceLine> ReadSourceLines(std::string_view source, std::string_view name);

// Whether the statement begins with these keywords, and not with a variable of that name.
bool BeginsWithKeyword(std::string_view statement, std::string_view keywords);

}  // namespace norvex
