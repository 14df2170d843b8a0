// What the fuzz targets share: turning the fuzzer's bytes into files, and telling our errors from faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"

namespace norvex::fuzz {

// Several files in one input: each is a four-byte little-endian length and that many bytes, in the order of
// the names. A length beyond the input takes what is left; a file of no bytes is not written at all.
std::string PackFiles(const std::vector<std::string>& contents);

// A folder of this process that holds the files of one input at a time.
class InputFolder {
 public:
  explicit InputFolder(std::vector<std::string> names) : names_(std::move(names)) {}

  // Replaces the files of the last input with those of this one.
  void Write(std::string_view input);

  std::string operator/(std::string_view name) const { return folder_ / name; }
  const std::string& Path() const { return folder_.Path(); }

 private:
  TemporaryFolder folder_;
  std::vector<std::string> names_;
};

// Runs `attempt`; an Error is the sound answer to bad input, anything else escapes to the fuzzer.
void ExpectOnlyErrors(const std::function<void()>& attempt);

}  // namespace norvex::fuzz
