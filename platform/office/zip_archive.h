#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"

namespace norvex::office {

// A zip file written from start to end: each member is compressed while it is written and goes into the file
// at once, so that only the directory at the end is kept. Members of any size and any number are allowed.
class ZipArchive {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Creates the file, replacing any of that name. An archive that is not closed erases its file.
  explicit ZipArchive(std::string_view path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::string& Path() const { return file_.Path(); }

  // Ends the member before, if any. What Write() hands on goes into the new member until the next begins.
  void StartMember(std::string_view name);
  void Write(std::string_view bytes);
  // `write` hands the member's bytes to the sink, in as many pieces as it likes.
  void Add(std::string_view name, const std::function<void(const Sink&)>& write);

  // Ends the last member and the file. Throws when the file cannot be written.
  void Close();

 private:
  class Deflater;

  struct Entry {
    std::string name;
    uint64_t offset = 0;  // of its header
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    uint32_t checksum = 0;
  };

  void EndMember();
  void Put(std::string_view bytes);
  void WriteDirectory();
  std::string DirectoryEntryOf(const Entry& entry) const;
  void WriteEnd(uint64_t start, uint64_t size);

  OutputFile file_;
  uint16_t time_;  // DOS time and date of every member
  uint16_t date_;
  uint64_t written_ = 0;
  std::vector<Entry> entries_;
  std::unique_ptr<Deflater> deflater_;  // of the last entry, while it is open
  bool closed_ = false;
};

}  // namespace norvex::office
