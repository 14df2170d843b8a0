#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"

namespace norvex {

// A file that is read in many small pieces. Reading it from start to end keeps a single block in memory;
// jumping about keeps the blocks that were visited, up to a limit.
class CachedFile {
 public:
  explicit CachedFile(std::string_view path);

  const std::string& Path() const { return file_.Path(); }
  uint64_t Size() const { return size_; }  // when it was opened

  // Valid until the next call. Throws when the file does not hold these bytes.
  std::string_view Read(uint64_t offset, size_t count);

  // Starts reading these bytes into the processor's cache when their block is in memory.
  void Prefetch(uint64_t offset, size_t count) const;

 private:
  struct Block {
    uint64_t number = UINT64_MAX;
    std::string bytes;
  };

  std::string_view BlockFrom(uint64_t offset);

  InputFile file_;
  uint64_t size_;
  std::vector<Block> kept_;
  Block passing_;
  uint64_t lastLoaded_ = 0;
  std::string joined_;
};

}  // namespace norvex
