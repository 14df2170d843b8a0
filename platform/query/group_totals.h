#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/query/accumulator.h"

namespace norvex::sql {

// What a group keeps for an aggregate as its rows come: the number of a COUNT that is not DISTINCT, the total
// of a SUM that is not DISTINCT, the value that a MIN or MAX that is not DISTINCT has picked, and an
// Accumulator for any other.
enum class Keeping : uint8_t { kCount, kSum, kPick, kAccumulator };

Keeping KeepingOf(const Aggregate& aggregate);

// What every group keeps for the aggregates of a query, of each kind in the order of the aggregates. All that
// one group keeps lies together, so that reading it costs one or two cache lines wherever the group lies; the
// groups lie in blocks that stay where they are as groups are added.
class GroupTotals {
 public:
  explicit GroupTotals(const std::deque<Aggregate>& aggregates);
  GroupTotals(GroupTotals&& other) noexcept;
  GroupTotals& operator=(GroupTotals&&) = delete;
  ~GroupTotals();

  struct Parts {
    int64_t* counts;
    PlainSum* sums;
    Value* picks;  // null until one is picked
    Accumulator* totals;
  };

  size_t Size() const { return size_; }

  // The next group, which has kept nothing yet.
  void Add();

  Parts Of(size_t group);

  // Starts reading what a group keeps.
  void Prefetch(size_t group) const;

 private:
  struct alignas(16) Chunk {
    std::byte bytes[16];
  };

  std::byte* RecordOf(size_t group) const;  // the bytes of what a group keeps

  static constexpr size_t kGroupsABlock = 1024;

  size_t counts_ = 0;
  size_t sums_ = 0;
  size_t picks_ = 0;
  size_t totals_ = 0;
  // Where each kind lies in a group's record, in bytes. The sums come first: they and the Accumulators are
  // aligned as a long double is.
  size_t totalsAt_ = 0;
  size_t picksAt_ = 0;
  size_t countsAt_ = 0;
  size_t recordSize_ = 0;  // a whole number of chunks
  size_t size_ = 0;
  std::vector<std::unique_ptr<Chunk[]>> blocks_;
};

}  // namespace norvex::sql
