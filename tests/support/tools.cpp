/*
 * Runs outside programs through the shell and looks into the folders that they and the library
 * write to. OutputOf() adds the check for success to RunProgram(), and the two report writers rely
 * on it to run their Python scripts.
 */
#include "tests/support/tools.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/files/file.h"
#include "platform/text/strings.h"

namespace norvex::test {
namespace {

// Inside single quotes the shell changes nothing, so only the quote itself needs care: it's
// becomes 'it'\''s'. The space at the end separates words, and keeps the 2 of "2>" from joining
// the file name before it.
std::string Quoted(const std::string& word) {
  return "'" + ReplaceAll(word, "'", "'\\''") + "' ";
}

}  // namespace

Outcome RunProgram(const std::vector<std::string>& command, const std::string& input) {
  const TemporaryFolder folder;
  WriteFile(folder / "in", input);
  // With exec the program takes the shell's place, so a signal that ends it shows up in the status
  // as a signal.
  std::string line = "exec ";
  for (const auto& word : command) line += Quoted(word);
  line += "<" + Quoted(folder / "in") + ">" + Quoted(folder / "out") + "2>" + Quoted(folder / "err");
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(folder / "out"),
          ReadFile(folder / "err")};
}

std::string OutputOf(const std::vector<std::string>& command) {
  const Outcome outcome = RunProgram(command);
  // A failure is recorded but does not stop the test, so callers still get the output.
  EXPECT_EQ(outcome.status, 0) << command.front() << ": " << outcome.err << outcome.out;
  return outcome.out;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // The directory iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

uintmax_t UnfinishedSize(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + ".unfinished-";
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    // A run may make a new file and give it up again before the one that it writes.
    std::error_code gone;
    // With an error code, a file that vanishes after it was listed is passed over instead of
    // throwing.
    const uintmax_t size = std::filesystem::file_size(entry.path(), gone);
    if (!gone) return size;
  }
  throw Error("{}: no new file is being written", path);
}

std::string WriteDemo(const std::string& folder) {
  // -B keeps Python from leaving bytecode files in the source tree. `folder` must end with a
  // separator, as the name is simply appended.
  OutputOf({"python3", "-B", NORVEX_SOURCE_DIR "examples/demo/make_demo.py", folder});
  return folder + "sales.frx";
}

std::string WriteLedger(const std::string& folder, int records) {
  OutputOf({"python3", "-B", NORVEX_SOURCE_DIR "bench/ledger.py", "make", folder, std::to_string(records)});
  return folder + "ledger.frx";
}

}  // namespace norvex::test
