#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file.h"
#include "platform/pdf/worker.h"

struct libdeflate_compressor;

namespace norvex::pdf {

// Packs data with Flate, as a zlib stream, at the fastest level: a report's pages shrink little more at the
// next levels.
class Packer {
 public:
  Packer();
  // Valid until the next call.
  std::string_view Pack(std::string_view data);

 private:
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor_;
  std::unique_ptr<char[]> packed_;
  size_t capacity_ = 0;
};

// The bytes of a PDF file, object after object in the order in which they are finished, and at the end the
// table that finds them. Objects are numbered from 1 and written once each, in any order.
class FileWriter {
 public:
  // Into the file `path`; without one, into memory until SetFile().
  explicit FileWriter(std::string_view path);

  // Names the file of a writer made without one; for any other, `path` must be its file's. Throws when the
  // file cannot be made, or is another.
  void SetFile(std::string_view path);

  int Reserve();  // a number for an object that comes later
  // As "n 0 obj", the parts one after the other, and "endobj".
  void Write(int number, std::initializer_list<std::string_view> body);
  // As a stream of `data` packed with Flate. A thread of its own packs a few such streams at a time while the
  // caller goes on; what is written meanwhile waits in memory, so that the file holds the objects in the
  // order in which they come.
  void WritePacked(int number, std::string data);

  // Every number reserved must have been written, and the file named. Throws when it cannot be written.
  void Finish(int root, int info);

 private:
  // A stream on its way into the file, and the objects that come after it.
  struct Packed {
    int number;
    std::string data;  // the object's body, once it is packed
    std::string after;
    std::vector<std::pair<int, uint64_t>> afterOffsets;  // in `after`, by number
  };

  void CheckUnfinished() const;
  void Append(std::string_view bytes);
  void AppendToFile(std::string_view bytes);
  void PackGathered();
  void WritePackedStreams();

  std::optional<OutputFile> file_;
  std::string waiting_;  // until the file is named
  bool isFinished_ = false;
  uint64_t size_ = 0;
  std::vector<uint64_t> offsets_{0};  // by number

  // Streams are handed to the worker a few at a time, as each wakes the thread. Those that are packed come in
  // the file before those that are gathered.
  std::vector<Packed> gathered_;
  size_t gatheredBytes_ = 0;
  std::vector<Packed> packing_;  // which only the worker touches until it is done
  Packer packer_;
  Worker worker_;  // which alone uses the packer
};

}  // namespace norvex::pdf
