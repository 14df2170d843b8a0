// Other programs, started with an argument vector and never through a shell. The first word is looked for
// along PATH unless it holds a slash. A program that cannot be started, or that fails, throws an Error that
// quotes the last line it printed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

// Looks along PATH and then in the system's own folders, which are often not on an ordinary user's PATH.
std::optional<std::string> FindProgram(std::string_view name);

// Runs the program to its end with `input` on its standard input. It is killed when `limit` has passed.
void RunToEnd(const std::vector<std::string>& command, std::string_view input, std::chrono::seconds limit);

// Starts a program that may outlive this one. Only a failure within `patience` is noticed.
void Launch(const std::vector<std::string>& command, std::chrono::milliseconds patience);

}  // namespace norvex
