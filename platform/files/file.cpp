#include "platform/files/file.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/files/paths.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

[[noreturn]] void Fail(std::string_view path, std::string_view action) {
  throw Error("{}: cannot {}: {}", path, action, std::strerror(errno));
}

std::string ExistingFile(std::string_view path) {
  auto found = FindFile(path);
  if (!found) throw Error("{}: no such file", path);
  return *std::move(found);
}

// Where O_TMPFILE is not known, the file has a name for a moment.
int OpenNamelessFile(std::string_view folder) {
  const int descriptor = open(std::string(folder).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return descriptor;
  std::string path = std::string(folder) + "/.norvex-XXXXXX";
  const int named = mkostemp(path.data(), O_CLOEXEC);
  if (named >= 0) unlink(path.c_str());
  return named;
}

}  // namespace

InputFile::InputFile(std::string_view path)
    : path_(ExistingFile(path)), descriptor_(open(path_.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (descriptor_ < 0) Fail(path_, "open");
}

InputFile::~InputFile() {
  close(descriptor_);
}

uint64_t InputFile::Size() const {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) Fail(path_, "read");
  return static_cast<uint64_t>(status.st_size);
}

size_t InputFile::ReadSome(uint64_t offset, std::span<char> buffer) const {
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count =
        pread(descriptor_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    if (count == 0) break;
    if (count < 0 && errno != EINTR) Fail(path_, "read");
    if (count > 0) done += static_cast<size_t>(count);
  }
  return done;
}

std::string InputFile::Read(uint64_t offset, size_t count) const {
  if (count <= kBufferSize || (count <= Size() && offset <= Size() - count)) {
    std::string bytes(count, '\0');
    if (ReadSome(offset, bytes) == count) return bytes;
  }
  throw Error("{}: the file is cut short ({} bytes wanted at offset {})", path_, count, offset);
}

// A slot of the list of unfinished files, which a signal handler reads: the list is only ever added to, and a
// slot that is let go serves the next file.
struct UnfinishedFile {
  std::atomic<bool> isTaken{true};
  std::atomic<bool> isCreated{false};
  pid_t owner = 0;  // a child after fork() has the parent's list, but not its files
  std::array<char, PATH_MAX> path{};
  UnfinishedFile* next = nullptr;
};

namespace {

std::atomic<UnfinishedFile*> unfinishedFiles{nullptr};

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

// Keeps the ending signals from this thread between creating a file and noting it, and between putting it in
// place and letting it go, so that a handler never erases a file that is not, or no longer, ours.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kEndingSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_{};
};

// Only what is safe in a signal handler.
void EraseUnfinishedFiles() {
  const pid_t self = getpid();
  for (auto* file = unfinishedFiles.load(); file; file = file->next) {
    if (file->isCreated.load() && file->owner == self) unlink(file->path.data());
  }
}

void EraseAndEnd(int signal) {
  EraseUnfinishedFiles();
  // The handler is gone by now, and the signal waits until this returns: it ends the program as it would
  // have.
  raise(signal);
}

// The file that `path` names once its links are followed, as far as they lead. A full path, since report code
// may change the current folder before the file is put in place.
std::string FollowLinks(std::string path) {
  std::error_code ignored;
  if (!path.starts_with('/')) path = std::filesystem::absolute(path, ignored).string();
  constexpr int kMostLinks = 40;
  for (int link = 0; link < kMostLinks; ++link) {
    std::array<char, PATH_MAX> target{};
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || std::cmp_equal(length, target.size())) break;
    const std::string_view next(target.data(), static_cast<size_t>(length));
    path = next.starts_with('/') ? std::string(next) : std::string(FolderOf(path)).append(next);
  }
  return path;
}

// A name beside `target` that no file has yet. The name of the target is shortened where the mark would make
// it too long for the folder.
std::string UnfinishedNameOf(std::string_view target, uint64_t mark) {
  constexpr size_t kLongestName = 200;
  return fmt::format("{}{}.unfinished-{:06x}", FolderOf(target), FileNameOf(target).substr(0, kLongestName),
                     mark & 0xFFFFFFU);
}

uint64_t NextMark() {
  static std::atomic<uint64_t> count{0};
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  constexpr uint64_t kSpread = 0x9E3779B97F4A7C15U;
  return (now ^ static_cast<uint64_t>(getpid()) << 20) + count++ * kSpread;
}

UnfinishedFile* TakeUnfinished(const std::string& path) {
  UnfinishedFile* file = unfinishedFiles.load();
  for (; file; file = file->next) {
    bool isTaken = false;
    if (file->isTaken.compare_exchange_strong(isTaken, true)) break;
  }
  if (!file) {
    file = new UnfinishedFile;  // NOLINT(cppcoreguidelines-owning-memory): the list keeps it for good
    file->next = unfinishedFiles.load();
    while (!unfinishedFiles.compare_exchange_weak(file->next, file)) {
    }
  }
  file->owner = getpid();
  path.copy(file->path.data(), file->path.size() - 1);
  file->path[std::min(path.size(), file->path.size() - 1)] = '\0';
  return file;
}

void LetGo(UnfinishedFile& file) {
  file.isCreated.store(false);
  file.isTaken.store(false);
}

}  // namespace

void EraseUnfinishedFilesOnSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = EraseAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

OutputFile::OutputFile(std::string_view path)
    : path_(HostPath(path)), target_(FollowLinks(path_)), unfinished_(nullptr), descriptor_(-1) {
  struct stat status {};
  const bool exists = stat(target_.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    descriptor_ = open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) Fail(path_, "create");
    return;
  }
  // The new file will take its place, which its folder would allow even where the file itself is read-only.
  if (exists && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) Fail(path_, "create");
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries && descriptor_ < 0; ++attempt) {
    const std::string name = UnfinishedNameOf(target_, NextMark());
    const SignalsHeld held;
    descriptor_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && errno != EEXIST) break;
    if (descriptor_ >= 0) {
      unfinished_ = TakeUnfinished(name);
      // A name cut short by the slot is never erased by a signal: it may be another file's.
      unfinished_->isCreated.store(name.size() < unfinished_->path.size());
    }
  }
  if (descriptor_ < 0) Fail(path_, "create");
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) close(descriptor_);
  Drop();
}

void OutputFile::Drop() {
  if (!unfinished_) return;
  const SignalsHeld held;
  unlink(unfinished_->path.data());
  LetGo(*std::exchange(unfinished_, nullptr));
}

void OutputFile::Write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) {
    WriteThrough(buffer_);
    buffer_.clear();
  }
  if (bytes.size() > kBufferSize) {
    WriteThrough(bytes);
  } else {
    buffer_ += bytes;
  }
}

void OutputFile::WriteAt(uint64_t offset, std::string_view bytes) {
  WriteThrough(buffer_);
  buffer_.clear();
  while (!bytes.empty()) {
    const ssize_t count = pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (count < 0 && errno != EINTR) Fail(path_, "write");
    if (count > 0) {
      bytes.remove_prefix(static_cast<size_t>(count));
      offset += static_cast<uint64_t>(count);
    }
  }
}

void OutputFile::Close() {
  if (descriptor_ < 0) return;
  try {
    WriteThrough(buffer_);
    buffer_.clear();
    if (close(std::exchange(descriptor_, -1)) != 0) Fail(path_, "write");
    if (!unfinished_) return;
    const SignalsHeld held;
    if (rename(unfinished_->path.data(), target_.c_str()) != 0) Fail(path_, "put the new file in place");
    LetGo(*std::exchange(unfinished_, nullptr));
  } catch (const Error&) {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    Drop();
    throw;
  }
}

void OutputFile::WriteThrough(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR) Fail(path_, "write");
    if (count > 0) bytes.remove_prefix(static_cast<size_t>(count));
  }
}

ScratchFile::ScratchFile(std::string_view path)
    : path_(HostPath(path)), descriptor_(OpenNamelessFile(FolderOf(path_).empty() ? "." : FolderOf(path_))) {
  if (descriptor_ < 0) Fail(path_, "create");
}

ScratchFile::~ScratchFile() {
  close(descriptor_);
}

void ScratchFile::Write(std::string_view bytes) {
  buffer_ += bytes;
  if (buffer_.size() < kBufferSize) return;
  WriteThrough(buffer_);
  buffer_.clear();
}

void ScratchFile::CopyTo(const std::function<void(std::string_view)>& write) {
  WriteThrough(buffer_);
  buffer_.clear();
  constexpr size_t kPiece = 1 << 20;
  std::string piece(kPiece, '\0');
  for (uint64_t offset = 0; offset < size_;) {
    const ssize_t count = pread(descriptor_, piece.data(), kPiece, static_cast<off_t>(offset));
    if (count < 0 && errno != EINTR) Fail(path_, "read what was written");
    if (count == 0) throw Error("{}: what was written has lost its end", path_);
    if (count <= 0) continue;
    write({piece.data(), static_cast<size_t>(count)});
    offset += static_cast<uint64_t>(count);
  }
}

void ScratchFile::WriteThrough(std::string_view bytes) {
  size_ += bytes.size();
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR) Fail(path_, "write");
    if (count > 0) bytes.remove_prefix(static_cast<size_t>(count));
  }
}

std::string ReadFile(std::string_view path) {
  const InputFile file(path);
  return file.Read(0, file.Size());
}

void WriteFile(std::string_view path, std::string_view bytes) {
  OutputFile file(path);
  file.Write(bytes);
  file.Close();
}

void CopyFile(std::string_view from, std::string_view to) {
  const std::string source = ExistingFile(from);
  std::error_code ignored;
  if (!std::filesystem::equivalent(source, HostPath(to), ignored)) WriteFile(to, ReadFile(source));
}

void ProbeNewFile(std::string_view path) {
  const std::string hostPath = HostPath(path);
  const int descriptor = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0 && errno == EEXIST) return;
  if (descriptor < 0) Fail(hostPath, "create");
  close(descriptor);
  unlink(hostPath.c_str());
}

void EraseFile(std::string_view path) {
  const std::string host = HostPath(path);
  struct stat status {};
  if (stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(host.c_str());
}

TemporaryFolder::TemporaryFolder() {
  const char* root = std::getenv("TMPDIR");
  path_ = ResolvePath(FullPath(root && *root ? root : "/tmp"), "norvex-XXXXXX");
  if (!mkdtemp(path_.data())) Fail(path_, "create");
  path_ += '/';
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!kept_) std::filesystem::remove_all(path_, ignored);
}

}  // namespace norvex
