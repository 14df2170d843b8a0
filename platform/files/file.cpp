#include "platform/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

OutputFile::OutputFile(std::string_view path)
    : path_(HostPath(path)),
      descriptor_(open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
  if (descriptor_ < 0) Fail(path_, "create");
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) close(descriptor_);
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
  WriteThrough(buffer_);
  buffer_.clear();
  if (close(std::exchange(descriptor_, -1)) != 0) Fail(path_, "write");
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
