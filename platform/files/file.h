// Every file that Norvex reads or writes goes through these classes. Failures throw an Error that names the
// file.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace norvex {

// A file that is read piece by piece and never mapped: another program may be writing it.
class InputFile {
 public:
  // Finds the file whatever its letter case.
  explicit InputFile(std::string_view path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& Path() const { return path_; }
  uint64_t Size() const;

  // Fills as much of the buffer as the file holds from `offset`; returns how much that was.
  size_t ReadSome(uint64_t offset, std::span<char> buffer) const;
  // Exactly `count` bytes. Throws, before allocating, when the file does not hold them.
  std::string Read(uint64_t offset, size_t count) const;

 private:
  std::string path_;
  int descriptor_;
};

// A buffered file that is written from start to end, but for what WriteAt() corrects. It is complete only
// once Close() has returned.
class OutputFile {
 public:
  // Creates the file, replacing any of that name with an empty one.
  explicit OutputFile(std::string_view path);
  // Drops whatever Close() has not written.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& Path() const { return path_; }
  void Write(std::string_view bytes);
  // Writes over bytes that were written before, such as a count in a header that is known only at the end.
  void WriteAt(uint64_t offset, std::string_view bytes);
  void Close();

 private:
  void WriteThrough(std::string_view bytes);

  std::string path_;
  int descriptor_;
  std::string buffer_;
};

// A file without a name that holds part of the file `path` until it is copied into it. It lies in the folder
// of `path`, its failures name `path`, and it goes when the object does.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view path);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  void Write(std::string_view bytes);
  // Hands all that it was given to `write`, in pieces.
  void CopyTo(const std::function<void(std::string_view)>& write);

 private:
  void WriteThrough(std::string_view bytes);

  std::string path_;
  int descriptor_;
  std::string buffer_;
  uint64_t size_ = 0;
};

std::string ReadFile(std::string_view path);
void WriteFile(std::string_view path, std::string_view bytes);

// Copying a file onto itself leaves it as it is.
void CopyFile(std::string_view from, std::string_view to);

// Proves that a file of that name could be made, by making it and erasing it again; a file that is there
// already is left as it is. Throws when none can be made.
void ProbeNewFile(std::string_view path);

// Erases a regular file if there is one. Never throws.
void EraseFile(std::string_view path);

// A new folder in the system's temporary folder that only this user can enter. It goes, with all that it
// holds, when the object does.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Ends in a separator.
  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + std::string(name); }

  // Leaves the folder in place, for a program that outlives this one.
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

}  // namespace norvex
