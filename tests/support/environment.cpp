#include "tests/support/environment.h"

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex::test {
namespace {

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

}  // namespace

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  SetVariable(name_, value);
}

ScopedVariable::~ScopedVariable() {
  SetVariable(name_, old_);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &old_);
  const rlimit limit{bytes, old_.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &old_);
}

ScopedProgram::ScopedProgram(const std::string& name, const std::string& script)
    : path_("PATH", folder_.Path() + ":" + std::getenv("PATH")) {
  WriteFile(folder_ / name, "#!/bin/sh\n" + script + "\n");
  chmod((folder_ / name).c_str(), 0700);
}

RecordedOpener::RecordedOpener()
    : program_("xdg-open", "printf '%s\\n' \"$@\" >>'" + folder_ / "arguments'") {
  WriteFile(folder_ / "arguments", "");
}

std::vector<std::string> RecordedOpener::Arguments() const {
  const std::string text = ReadFile(folder_ / "arguments");
  const auto lines = SplitLines(text);
  return {lines.begin(), lines.end()};
}

Server::Server(const std::vector<std::string>& command) : id_(fork()) {
  if (id_ < 0) throw Error("cannot start {}", command.front());
  if (id_ > 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::vector<char*> words(command.size() + 1);
  for (size_t i = 0; i < command.size(); ++i) words[i] = const_cast<char*>(command[i].c_str());
  execvp(words.front(), words.data());
  _exit(127);
}

Server::~Server() {
  kill(id_, SIGKILL);
  waitpid(id_, nullptr, 0);
}

void WaitUntil(const std::string& what, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw Error("waited in vain for {}", what);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace norvex::test
