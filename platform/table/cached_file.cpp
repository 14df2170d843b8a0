/*
 * Serves reads from blocks of 8 KB, loading a block when it is not in memory. Consecutive loads
 * share the passing block; others go to the slot of kept_ that the block number selects, replacing
 * what was there. A returned view points into a block or into joined_, so a later read may
 * overwrite it.
 */
#include "platform/table/cached_file.h"

#include <algorithm>
#include <bit>

namespace norvex {
namespace {

constexpr uint64_t kBlockSize = 8 * 1024;
constexpr uint64_t kMostBlocks = 4096;
constexpr uint64_t kCacheLine = 64;

}  // namespace

// A power of two lets a mask pick the slot: 100,000 bytes need 13 blocks, so there are 16 slots.
CachedFile::CachedFile(std::string_view path)
    : file_(path), size_(file_.Size()), kept_(std::min(std::bit_ceil(size_ / kBlockSize + 1), kMostBlocks)) {}

std::string_view CachedFile::Read(uint64_t offset, size_t count) {
  const std::string_view head = BlockFrom(offset);
  if (count <= head.size()) return head.substr(0, count);
  // Copied before the next block is loaded, which may overwrite the one that head points into.
  joined_ = head;
  joined_ += BlockFrom(offset + head.size()).substr(0, count - head.size());
  if (joined_.size() < count) joined_ = file_.Read(offset, count);
  return joined_;
}

void CachedFile::Prefetch(uint64_t offset, size_t count) const {
  const uint64_t number = offset / kBlockSize;
  const Block& block = passing_.number == number ? passing_ : kept_[number & (kept_.size() - 1)];
  if (block.number != number) return;
  const uint64_t start = offset % kBlockSize;
  const uint64_t end = std::min<uint64_t>(start + count, block.bytes.size());
  for (uint64_t line = start; line < end; line += kCacheLine) __builtin_prefetch(block.bytes.data() + line);
  // The steps begin at start, not at the edge of a cache line, so the last byte may lie one line
  // further.
  if (end > start) __builtin_prefetch(block.bytes.data() + end - 1);
}

std::string_view CachedFile::BlockFrom(uint64_t offset) {
  const uint64_t number = offset / kBlockSize;
  Block* block = passing_.number == number ? &passing_ : &kept_[number & (kept_.size() - 1)];
  if (block->number != number) {
    if (number == lastLoaded_ + 1) block = &passing_;
    // Marked as empty first, so that a read that throws leaves no block claiming bytes it lacks.
    block->number = UINT64_MAX;
    block->bytes.resize(kBlockSize);
    block->bytes.resize(file_.ReadSome(number * kBlockSize, block->bytes));
    block->number = lastLoaded_ = number;
  }
  return std::string_view(block->bytes).substr(std::min<size_t>(offset % kBlockSize, block->bytes.size()));
}

}  // namespace norvex
