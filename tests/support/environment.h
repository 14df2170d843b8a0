// The surroundings that a test gives to the programs that it starts.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "tests/support/tools.h"

namespace norvex::test {

// Sets an environment variable, or with no value removes it, until the scope is left.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::optional<std::string>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Until the scope is left, writing a file beyond this size fails part of the way, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

// A shell script that comes first on PATH until the scope is left.
class ScopedProgram {
 public:
  ScopedProgram(const std::string& name, const std::string& script);

 private:
  TemporaryFolder folder_;
  ScopedVariable path_;
};

// An xdg-open that only notes its arguments.
class RecordedOpener {
 public:
  RecordedOpener();
  std::vector<std::string> Arguments() const;

 private:
  TemporaryFolder folder_;
  ScopedProgram program_;
};

// A program that runs in the background until the scope is left or the test dies.
class Server {
 public:
  explicit Server(const std::vector<std::string>& command);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

 private:
  pid_t id_;
};

// A filesystem of its own that holds only `bytes`, mounted until the scope is left: a disk that fills up.
// Throws when it cannot be mounted.
class SmallDisk {
 public:
  explicit SmallDisk(size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Ends in a separator.
  const std::string& Path() const { return folder_.Path(); }
  std::string operator/(std::string_view name) const { return folder_ / name; }

 private:
  TemporaryFolder folder_;
};

// Runs a program until the new file that is to take the place of `path` holds `bytes` or more, and then
// sends it `signal`. Its outcome is that of its end. Throws when it has ended before.
Outcome StopWhileWriting(const std::vector<std::string>& command, const std::string& path, uintmax_t bytes,
                         int signal);

// Throws when the condition does not come true within a minute.
void WaitUntil(const std::string& what, const std::function<bool()>& condition);

}  // namespace norvex::test
