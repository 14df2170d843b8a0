// Running the outside programs that judge our output, and other small helpers of every test.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/text/error.h"

namespace norvex::test {

struct Outcome {
  int status = 0;  // the exit status, or 128 + the signal
  std::string out;
  std::string err;
};

// Runs a program to its end with `input` on its standard input. A missing program gives the status 127.
Outcome RunProgram(const std::vector<std::string>& command, const std::string& input = "");

// The program's standard output. The test fails unless the program succeeds.
std::string OutputOf(const std::vector<std::string>& command);

// The names in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

// The size of the new file that is being written to take the place of `path`. Throws unless there is one.
uintmax_t UnfinishedSize(const std::string& path);

// Writes the demo into the folder and returns the path of its report, sales.frx: a logo, groups, totals,
// stretching notes, boxes, links, contents entries and "Page n of N". Each customer links to orders.frx.
std::string WriteDemo(const std::string& folder);

// Writes the speed workload's report, ledger.frx, over a table of `records` rows into the folder, and
// returns its path.
std::string WriteLedger(const std::string& folder, int records);

// For EXPECT_THAT([&] { ... }, FailsWith("part of the message")).
inline auto FailsWith(const std::string& part) {
  return testing::ThrowsMessage<Error>(testing::HasSubstr(part));
}

}  // namespace norvex::test
