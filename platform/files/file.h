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

struct UnfinishedFile;

// A buffered file that is written from start to end, but for what WriteAt() corrects. It is complete only
// once Close() has returned. Until then it is a new file beside `path`, under a name that tells it is
// unfinished, and a file `path` that is there already stays as it was: Close() puts the new file in its place
// in one step. A link is followed, so that the file it leads to is the one replaced. Where `path` is
// something other than a regular file, such as a device, the bytes go straight into it.
class OutputFile {
 public:
  // Throws when no file can be made there, or when the file `path` that is there may not be written.
  explicit OutputFile(std::string_view path);
  // Drops whatever Close() has not put in place, and the new file with it.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The name that the file has once it is complete.
  const std::string& Path() const { return path_; }
  void Write(std::string_view bytes);
  // Writes over bytes that were written before, such as a count in a header that is known only at the end.
  void WriteAt(uint64_t offset, std::string_view bytes);
  // Writes what waits and puts the file in its place. After a failure the new file is gone and the file
  // `path` is as it was.
  void Close();

 private:
  void WriteThrough(std::string_view bytes);
  void Drop();

  std::string path_;
  std::string target_;          // path_ with its links followed
  UnfinishedFile* unfinished_;  // the new file, until it is in place; null when written straight into target_
  int descriptor_;
  std::string buffer_;
};

// Makes SIGINT, SIGTERM and SIGHUP erase every unfinished OutputFile of this process before they end it, as
// they would have without. A signal that the process ignores, or handles in a way of its own, is left so.
void EraseUnfinishedFilesOnSignals();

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
