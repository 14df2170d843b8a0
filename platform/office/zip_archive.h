#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace norvex::office {

// A zip file written from start to end: each member is compressed while it is written and goes into the file
// at once, and its entry in the directory at the end waits in a scratch file. So the archive holds no more
// than a few buffers, whatever the size and number of its members.
class ZipArchive {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Writes a new file, which takes the place of any of that name at Close(). An archive that is not closed
  // leaves no file, and a file of that name as it was.
  explicit ZipArchive(std::string_view path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::string& Path() const { return file_.Path(); }

  // Whether a member may grow past 4 GB. The header before the data of one that may says so, for a reader
  // that takes the file as a stream and meets the sizes only after the data.
  enum class Size { kUnder4GB, kMayPass4GB };

  // Ends the member before, if any. What Write() hands on goes into the new member until the next begins.
  void StartMember(std::string_view name, Size size = Size::kUnder4GB);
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
    bool mayPass4GB = false;
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    uint32_t checksum = 0;
  };

  void EndMember();
  void Put(std::string_view bytes);
  std::string DirectoryEntryOf(const Entry& entry) const;
  void WriteEnd(uint64_t start, uint64_t size);

  ScratchFile directory_;  // first, so that its failure leaves no file
  OutputFile file_;
  uint16_t time_;  // DOS time and date of every member
  uint16_t date_;
  uint64_t written_ = 0;
  uint64_t count_ = 0;
  uint64_t directorySize_ = 0;
  Entry entry_;                         // the last
  std::unique_ptr<Deflater> deflater_;  // of the last entry, while it is open
};

}  // namespace norvex::office
