#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/table/sort_key.h"
#include "platform/table/work_area.h"

namespace norvex {

// Places in an order, from `begin` up to but not including `end`. An empty range still tells where its
// records would be.
struct RankRange {
  int64_t begin = 0;
  int64_t end = 0;
};

// One order of a work area: its records by ascending key, those of equal key by their numbers.
class Tag {
 public:
  virtual ~Tag() = default;

  const TagInfo& Info() const { return info_; }

  // Must be called before the rest is used; only the first call costs anything.
  virtual void Load() {}

  int64_t Size() const { return std::ssize(records_); }
  RecordNumber RecordAt(int64_t rank) const { return records_[rank]; }

  // Empty for a record that the tag leaves out.
  virtual RankRange RanksOfRecord(RecordNumber record) = 0;
  // A text matches the keys that begin with it, unless `exact`. Throws for a value of another type than the
  // keys.
  virtual RankRange RanksOfKey(const Value& key, bool exact) = 0;

  // Takes in a cursor's new or changed record.
  virtual void Update(RecordNumber /*record*/) {}

 protected:
  Tag(WorkArea& area, TagInfo info) : area_(area), info_(std::move(info)) {}

  Value Evaluate(const Formula& formula, RecordNumber record) const;
  void CheckComparable(const Value& key, const Value& sample) const;

  // The matches of `wanted` among `count` ascending keys.
  template <typename KeyAt>
  static RankRange Search(int64_t count, KeyAt keyAt, std::string_view wanted, bool whole) {
    const auto firstAbove = [&](int limit, int64_t low) {
      for (int64_t high = count; low < high;) {
        const int64_t middle = (low + high) / 2;
        const std::string_view key = keyAt(middle);
        if (CompareKeys(whole ? key : key.substr(0, wanted.size()), wanted) > limit) {
          high = middle;
        } else {
          low = middle + 1;
        }
      }
      return low;
    };
    const int64_t begin = firstAbove(-1, 0);
    return {begin, firstAbove(0, begin)};
  }

  WorkArea& area_;
  TagInfo info_;
  std::vector<uint32_t> records_;
};

// The tags of the table's structural index, if it has one.
std::vector<std::unique_ptr<Tag>> ReadStoredTags(WorkArea& area, const DataSession& session);

// Evaluates the definition on every record.
std::unique_ptr<Tag> BuildTag(WorkArea& area, OrderDefinition definition);

}  // namespace norvex
