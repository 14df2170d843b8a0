// The statements that steer a program. Each function takes what follows the statement's keywords, and parses
// it only when the statement is reached.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/language/program.h"

namespace norvex {

// An IF or CASE with the code that it guards. A branch without a condition is always taken.
struct Branch {
  std::function<bool(Runtime& runtime)> condition;
  Block body;
};

struct Handler {
  std::string clause;  // "[TO name] [WHEN condition]"
  Block body;
};

// Puts `place` in front of any error that does not name a place in a program yet.
Statement Located(std::string place, Statement statement);

std::function<bool(Runtime& runtime)> MakeCondition(std::string place, std::string_view clause);

Statement MakeCommand(std::string_view statement);
Statement MakeParameters(std::string_view clause);  // of a procedure's heading: "(a, b) AS type"
Statement MakeReturn(std::string_view clause);
Statement MakeChoice(std::vector<Branch> branches);
Statement MakeWhile(std::string_view clause, Block body);
Statement MakeFor(std::string_view clause, Block body);
Statement MakeForEach(std::string_view clause, Block body);
Statement MakeScan(std::string_view clause, Block body);
Statement MakeWith(std::string_view clause, Block body);
Statement MakeTry(Block body, std::vector<Handler> handlers, Block finally);
Statement MakeText(std::string_view clause, std::vector<std::string> lines);

}  // namespace norvex
