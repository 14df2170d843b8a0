/*
 * Packs what a group keeps into one record of raw bytes, whose objects are built and destroyed by
 * hand. The constructor counts the aggregates of each kind and fixes their offsets, Add() builds
 * the objects of the next group, and Of() hands out typed pointers into its record. The destructor
 * relies on Add() having built them for every group below size_.
 */
#include "platform/query/group_totals.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

namespace norvex::sql {
namespace {

constexpr size_t kCacheLine = 64;

template <typename T>
T* At(std::byte* record, size_t offset) {
  return std::launder(reinterpret_cast<T*>(record + offset));
}

}  // namespace

Keeping KeepingOf(const Aggregate& aggregate) {
  if (aggregate.distinct) return Keeping::kAccumulator;
  switch (aggregate.function) {
    case Aggregate::kCount: return Keeping::kCount;
    case Aggregate::kSum: return Keeping::kSum;
    case Aggregate::kMinimum:
    case Aggregate::kMaximum: return Keeping::kPick;
    default: return Keeping::kAccumulator;
  }
}

GroupTotals::GroupTotals(const std::deque<Aggregate>& aggregates) {
  // The kinds follow one another without padding, so the size of one has to keep the next aligned.
  // PlainSum must need no destructor, as ~GroupTotals() passes the sums over.
  static_assert(std::is_trivially_destructible_v<PlainSum> && alignof(PlainSum) % alignof(Accumulator) == 0);
  static_assert(alignof(Chunk) % alignof(PlainSum) == 0 && sizeof(Accumulator) % alignof(Value) == 0);
  for (const Aggregate& aggregate : aggregates) {
    switch (KeepingOf(aggregate)) {
      case Keeping::kCount: ++counts_; break;
      case Keeping::kSum: ++sums_; break;
      case Keeping::kPick: ++picks_; break;
      case Keeping::kAccumulator: ++totals_; break;
    }
  }
  totalsAt_ = sums_ * sizeof(PlainSum);
  picksAt_ = totalsAt_ + totals_ * sizeof(Accumulator);
  countsAt_ = picksAt_ + picks_ * sizeof(Value);
  const size_t end = countsAt_ + counts_ * sizeof(int64_t);
  // Rounded up so that the next record is aligned too: 40 bytes become 48. Without aggregates it
  // stays 0, and then no block is ever made.
  recordSize_ = (end + sizeof(Chunk) - 1) / sizeof(Chunk) * sizeof(Chunk);
}

// The blocks change owner but not address. The other's size becomes 0, so that its destructor
// looks for no records.
GroupTotals::GroupTotals(GroupTotals&& other) noexcept
    : counts_(other.counts_),
      sums_(other.sums_),
      picks_(other.picks_),
      totals_(other.totals_),
      totalsAt_(other.totalsAt_),
      picksAt_(other.picksAt_),
      countsAt_(other.countsAt_),
      recordSize_(other.recordSize_),
      size_(std::exchange(other.size_, 0)),
      blocks_(std::move(other.blocks_)) {}

GroupTotals::~GroupTotals() {
  for (size_t group = 0; group < size_; ++group) {
    const Parts parts = Of(group);
    std::destroy_n(parts.totals, totals_);
    std::destroy_n(parts.picks, picks_);
  }
}

void GroupTotals::Add() {
  if (recordSize_ == 0) {
    ++size_;
    return;
  }
  // True at groups 0, 1024, 2048 and so on. The memory comes uninitialized.
  if (size_ % kGroupsABlock == 0)
    blocks_.push_back(std::make_unique_for_overwrite<Chunk[]>(kGroupsABlock * recordSize_ / sizeof(Chunk)));
  std::byte* record = RecordOf(size_++);
  std::uninitialized_value_construct_n(At<PlainSum>(record, 0), sums_);
  std::uninitialized_value_construct_n(At<Accumulator>(record, totalsAt_), totals_);
  std::uninitialized_fill_n(At<Value>(record, picksAt_), picks_, Value(Null{}));
  std::uninitialized_fill_n(At<int64_t>(record, countsAt_), counts_, 0);
}

GroupTotals::Parts GroupTotals::Of(size_t group) {
  if (recordSize_ == 0) return {};
  std::byte* record = RecordOf(group);
  return {At<int64_t>(record, countsAt_), At<PlainSum>(record, 0), At<Value>(record, picksAt_),
          At<Accumulator>(record, totalsAt_)};
}

void GroupTotals::Prefetch(size_t group) const {
  if (recordSize_ == 0) return;
  const std::byte* record = RecordOf(group);
  for (size_t line = 0; line < recordSize_; line += kCacheLine) __builtin_prefetch(record + line);
  // A record is aligned to 16 bytes, not to a cache line: one of 32 bytes that starts 48 bytes
  // into a line ends in the next, which the loop misses.
  __builtin_prefetch(record + recordSize_ - 1);
}

std::byte* GroupTotals::RecordOf(size_t group) const {
  // Group 2500 is in block 2, at place 452.
  auto* block = reinterpret_cast<std::byte*>(blocks_[group / kGroupsABlock].get());
  return block + group % kGroupsABlock * recordSize_;
}

}  // namespace norvex::sql
