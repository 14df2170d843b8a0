/*
 * Builds an order over a work area's records by evaluating the key expression for each of them and
 * sorting the record numbers in memory. keys_ holds a key for each record, while records_ lists by
 * rank those that belong to the order. Lookups rely on records_ staying sorted by key and then by
 * record number, and Update keeps it so when it moves a single record after a change.
 */
#include <algorithm>

#include "platform/table/tag.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

// Index files stop at 240 bytes; this leaves room for as many characters of any script.
constexpr size_t kLongestKey = 1024;

TagInfo InfoOf(const OrderDefinition& definition) {
  return {ToUpper(definition.tag), definition.key.source,
          definition.condition ? definition.condition->source : "", definition.descending, definition.unique};
}

// An order that lives in memory only.
class BuiltTag final : public Tag {
 public:
  // The base takes its info before the definition is moved from, since bases are initialized ahead
  // of members.
  BuiltTag(WorkArea& area, OrderDefinition definition)
      : Tag(area, InfoOf(definition)), definition_(std::move(definition)) {
    for (uint32_t record = 1; record <= area.GetTable().RecordCount(); ++record) {
      keys_.push_back(ComputeKey(record));
      if (MeetsCondition(record)) records_.push_back(record);
    }
    // Records were added in ascending number, so a stable sort leaves equal keys in that order.
    // Keys B, A, B give the records 2, 1, 3, and a unique order then keeps 2, 1.
    std::ranges::stable_sort(records_, [&](uint32_t a, uint32_t b) { return Compare(a, b) < 0; });
    if (!info_.unique) return;
    const auto haveOneKey = [&](uint32_t a, uint32_t b) { return Compare(a, b) == 0; };
    records_.erase(std::unique(records_.begin(), records_.end(), haveOneKey), records_.end());
  }

  // Equal keys are told apart by record number. A record that is left out gets an empty range at
  // the rank where it would stand, and Update inserts it there.
  RankRange RanksOfRecord(RecordNumber record) override {
    if (record > std::ssize(keys_)) return {Size(), Size()};
    const auto place = std::ranges::partition_point(records_, [&](uint32_t other) {
      const int order = Compare(other, record);
      return order < 0 || (order == 0 && other < record);
    });
    const int64_t rank = place - records_.begin();
    return {rank, place != records_.end() && *place == record ? rank + 1 : rank};
  }

  RankRange RanksOfKey(const Value& key, bool exact) override {
    CheckComparable(key, sample_);
    return Find(SortKey(key), exact);
  }

  // Records between the last known one and this one are taken in first, so that keys_ has no gaps.
  void Update(RecordNumber record) override {
    while (std::ssize(keys_) < record - 1) Update(std::ssize(keys_) + 1);
    std::string key = ComputeKey(record);
    const bool wanted = MeetsCondition(record);
    const RankRange old = RanksOfRecord(record);
    if (wanted && old.begin != old.end && key == keys_[record - 1]) return;
    // Once the record is out, Find can meet only other records with the new key, and the stored
    // key can change without upsetting the sorting.
    records_.erase(records_.begin() + old.begin, records_.begin() + old.end);
    const RankRange equals = Find(key, true);
    keys_.resize(std::max<size_t>(keys_.size(), record));
    keys_[record - 1] = std::move(key);
    if (!wanted || (info_.unique && equals.begin != equals.end)) return;
    records_.insert(records_.begin() + RanksOfRecord(record).begin, static_cast<uint32_t>(record));
  }

 private:
  std::string ComputeKey(RecordNumber record) {
    const Value value = Evaluate(definition_.key, record);
    CheckComparable(value, sample_);
    // The first value that is not null sets the type that later keys are checked against.
    if (sample_.IsNull()) sample_ = value;
    std::string key(TrimRight(SortKey(value)));
    if (key.size() > kLongestKey) throw Error("the key \"{}\" is too long", info_.keyExpression);
    return key;
  }

  bool MeetsCondition(RecordNumber record) const {
    if (!definition_.condition) return true;
    const Value met = Evaluate(*definition_.condition, record);
    if (!met.IsNull() && !met.IsLogical())
      throw Error("the condition \"{}\" is not logical", info_.forExpression);
    return met.IsTrue();
  }

  int Compare(RecordNumber a, RecordNumber b) const { return CompareKeys(keys_[a - 1], keys_[b - 1]); }

  RankRange Find(std::string_view key, bool whole) const {
    return Search(
        Size(), [&](size_t rank) -> std::string_view { return keys_[records_[rank] - 1]; }, key, whole);
  }

  OrderDefinition definition_;
  std::vector<std::string> keys_;  // by record number - 1, also of the records that are left out
  Value sample_ = Null{};          // tells the type of the keys
};

}  // namespace

std::unique_ptr<Tag> BuildTag(WorkArea& area, OrderDefinition definition) {
  return std::make_unique<BuiltTag>(area, std::move(definition));
}

}  // namespace norvex
