/*
 * Changes the environment, limits, processes and mounts of the test process for a while and undoes
 * that in destructors. Most classes here build on a temporary folder declared before whatever uses
 * it, so the folder goes last. The two functions that start programs fork and exec them directly,
 * and ask the kernel to kill the child if its parent dies.
 */
#include "tests/support/environment.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "tests/support/tools.h"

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
  // The old value is copied before the change, since setenv may invalidate the pointer. A variable
  // that was set but empty is restored as empty, not removed.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  SetVariable(name_, value);
}

ScopedVariable::~ScopedVariable() {
  SetVariable(name_, old_);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  // By default this signal would kill the process at the limit; ignored, it lets the write fail
  // with EFBIG. It stays ignored after the scope is left.
  signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &old_);
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
  // again.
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
  // Lets Arguments return an empty list when nothing has been opened yet.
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
  // The extra element stays null and ends the argument list for execvp.
  std::vector<char*> words(command.size() + 1);
  for (size_t i = 0; i < command.size(); ++i) words[i] = const_cast<char*>(command[i].c_str());
  execvp(words.front(), words.data());
  // Reached only if execvp fails. _exit skips the exit handlers and buffers that the child copied
  // from the test.
  _exit(127);
}

Server::~Server() {
  kill(id_, SIGKILL);
  // Reaps the child, so that it has really ended before the test goes on.
  waitpid(id_, nullptr, 0);
}

SmallDisk::SmallDisk(size_t bytes) {
  const std::string options = fmt::format("size={}", bytes);
  if (mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, options.c_str()) != 0)
    throw Error("{}: cannot mount a small disk: {}", folder_.Path(), std::strerror(errno));
}

SmallDisk::~SmallDisk() {
  // Detaches even while files are open there, and runs before folder_ removes the mount point.
  umount2(folder_.Path().c_str(), MNT_DETACH);
}

Outcome StopWhileWriting(const std::vector<std::string>& command, const std::string& path, uintmax_t bytes,
                         int signal) {
  const TemporaryFolder output;
  const pid_t id = fork();
  if (id < 0) throw Error("cannot start {}", command.front());
  if (id == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // As from a terminal, whatever started the tests: a shell ignores SIGINT in what it runs in the
    // background.
    std::signal(signal, SIG_DFL);
    // A blocked signal would stay blocked across exec, so the mask is emptied as well.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(open((output / "out").c_str(), O_WRONLY | O_CREAT, 0600), STDOUT_FILENO);
    dup2(open((output / "err").c_str(), O_WRONLY | O_CREAT, 0600), STDERR_FILENO);
    std::vector<char*> words(command.size() + 1);
    for (size_t i = 0; i < command.size(); ++i) words[i] = const_cast<char*>(command[i].c_str());
    execvp(words.front(), words.data());
    _exit(127);
  }
  int status = 0;
  bool hasEnded = false;
  const auto isWriting = [&] {
    // WNOHANG only polls. Once this has reaped the child its id is no longer valid, so hasEnded
    // keeps the code below from signalling it.
    hasEnded = waitpid(id, &status, WNOHANG) == id;
    try {
      return hasEnded || UnfinishedSize(path) >= bytes;
    } catch (const Error&) {
      // An Error here counts as not yet writing, and the wait goes on.
      return false;
    }
  };
  try {
    WaitUntil("a new " + path, isWriting);
  } catch (const Error&) {
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
    throw;
  }
  if (hasEnded) throw Error("{} ended before it was stopped: {}", command.front(), ReadFile(output / "err"));
  kill(id, signal);
  waitpid(id, &status, 0);
  // A death by signal is reported as a shell does: SIGINT, number 2, gives 130.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(output / "out"),
          ReadFile(output / "err")};
}

void WaitUntil(const std::string& what, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw Error("waited in vain for {}", what);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace norvex::test
