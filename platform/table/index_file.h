#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "platform/table/work_area.h"
#include "platform/text/code_page.h"

namespace norvex {

// A compound index file (CDX). Errors name it.
class IndexFile {
 public:
  struct Tree {
    TagInfo info;
    uint64_t root = 0;
    size_t keySize = 0;
    bool collated = false;  // its text keys are not the texts' own bytes
  };

  IndexFile(std::string_view path, const CodePage& codePage) : file_(path), codePage_(codePage) {}

  // In the order of their creation.
  std::vector<Tree> Tags() const;

  // Visits the entries in ascending order. `filler` is the byte that the tree leaves off the ends of its
  // keys.
  using Visitor = std::function<void(std::string_view key, uint64_t record)>;
  void Walk(const Tree& tree, char filler, const Visitor& visit) const;

  [[noreturn]] void Corrupt(std::string_view what) const;

 private:
  Tree ReadTree(uint64_t offset) const;
  uint64_t FirstChild(std::string_view node, size_t keySize) const;
  void WalkLeaf(std::string_view node, std::string& key, char filler, const Visitor& visit) const;

  InputFile file_;
  const CodePage& codePage_;
};

}  // namespace norvex
