#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"

namespace norvex::pdf {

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

  // Every number reserved must have been written, and the file named. Throws when it cannot be written.
  void Finish(int root, int info);

 private:
  void Append(std::string_view bytes);

  std::optional<OutputFile> file_;
  std::string waiting_;  // until the file is named
  bool isFinished_ = false;
  uint64_t size_ = 0;
  std::vector<uint64_t> offsets_{0};  // by number
};

}  // namespace norvex::pdf
