/*
 * Finds programs and runs them with their input and output held in memory files. A Child starts
 * its program on construction, Await() polls for its end, and the caller then picks what happens
 * to one that is still running: RunToEnd() kills it and throws, Launch() leaves it running. Output
 * is read back just for the last line of a failure message.
 */
#include "platform/files/process.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

// Stands in for a pipe, with the advantage that neither side can block or break the other.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes = "") : descriptor_(memfd_create("norvex", MFD_CLOEXEC)) {
    // Writing at a given offset leaves the file position at 0, where the child, which shares it,
    // starts to read.
    if (pwrite(descriptor_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size())) return;
    const std::string reason = std::strerror(errno);
    close(descriptor_);
    throw Error("cannot hand data to another program: {}", reason);
  }
  ~MemoryFile() { close(descriptor_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int Descriptor() const { return descriptor_; }

  std::string LastLine() const {
    std::array<char, 512> tail{};
    // Starts at most 512 bytes before the end: at 1488 in a file of 2000 bytes, at 0 in one of
    // 100.
    const off_t start = std::max<off_t>(lseek(descriptor_, 0, SEEK_END) - std::ssize(tail), 0);
    const ssize_t count = std::max<ssize_t>(pread(descriptor_, tail.data(), tail.size(), start), 0);
    // Trimmed first, or a line break at the end would make the last line empty. With no break
    // left, npos + 1 is 0 and the whole text is taken.
    const auto text = TrimRight({tail.data(), static_cast<size_t>(count)}, kWhiteSpace);
    return std::string(text.substr(text.find_last_of("\r\n") + 1));
  }

 private:
  int descriptor_;
};

class Child {
 public:
  Child(const std::vector<std::string>& command, std::string_view input, short spawnFlags)
      : name_(FileNameOf(command.front())), input_(input) {
    // The extra element stays null and ends the argument list. `command` must hold at least the
    // program's name.
    std::vector<char*> words(command.size() + 1);
    std::ranges::transform(command, words.begin(),
                           [](auto& word) { return const_cast<char*>(word.c_str()); });
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input_.Descriptor(), STDIN_FILENO);
    // Output and errors share one descriptor and so one position; neither overwrites the other.
    // The copies stay open in the new program, while the originals close on exec.
    posix_spawn_file_actions_adddup2(&actions, output_.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output_.Descriptor(), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, spawnFlags);
    // The error comes back as the result, not in errno.
    const int error = posix_spawnp(&id_, words.front(), &actions, &attributes, words.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw Error("cannot start {}: {}", name_, std::strerror(error));
  }

  // Whether the program ended in time. Throws when it ended in failure.
  bool Await(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // Zero means still running. The wait also collects the ended child, so its id must not be used
    // afterwards.
    while (waitpid(id_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (status == 0) return true;
    const std::string line = output_.LastLine();
    throw Error("{} failed{}{}", name_, line.empty() ? "" : ": ", line);
  }

  [[noreturn]] void Kill() const {
    // The negative id reaches the whole process group, including programs that the child started.
    // It relies on the child leading its own group, which RunToEnd() asks for.
    kill(-id_, SIGKILL);
    waitpid(id_, nullptr, 0);
    throw Error("{} did not finish in time", name_);
  }

  void Abandon() const {
    // Something must collect the child when it ends, or it stays as a zombie while this process
    // lives. The thread copies the id because it outlives this object.
    std::thread([id = id_] { waitpid(id, nullptr, 0); }).detach();
  }

 private:
  std::string name_;
  MemoryFile input_;
  MemoryFile output_;
  pid_t id_ = 0;
};

}  // namespace

std::optional<std::string> FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  const std::string folders = fmt::format("{}:/usr/sbin:/usr/lib", path ? path : "/usr/bin");
  for (const auto folder : Split(folders, ':')) {
    std::string program = fmt::format("{}/{}", folder, name);
    // Skips empty and relative entries of PATH. FindFile() rules out folders, which access() would
    // accept as executable.
    if (folder.starts_with('/') && FindFile(program) && access(program.c_str(), X_OK) == 0) return program;
  }
  return std::nullopt;
}

void RunToEnd(const std::vector<std::string>& command, std::string_view input, std::chrono::seconds limit) {
  const Child child(command, input, POSIX_SPAWN_SETPGROUP);
  if (!child.Await(limit)) child.Kill();
}

void Launch(const std::vector<std::string>& command, std::chrono::milliseconds patience) {
  // A session of its own detaches the program from this one's terminal. A failure within
  // `patience` still throws; a later one goes unnoticed.
  const Child child(command, "", POSIX_SPAWN_SETSID);
  if (!child.Await(patience)) child.Abandon();
}

}  // namespace norvex
