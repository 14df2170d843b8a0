#include <algorithm>
#include <cmath>

#include "platform/table/bytes.h"
#include "platform/table/data_session.h"
#include "platform/table/index_file.h"
#include "platform/table/tag.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr uint32_t kLeftOut = UINT32_MAX;
constexpr size_t kIntegerKeySize = 4;

// A tag of an index file. The file gives the order. Seeks search its keys, unless those cannot be made from a
// value (a collation, an undocumented type): then they search keys computed from the records.
class StoredTag final : public Tag {
 public:
  StoredTag(WorkArea& area, const DataSession& session, std::shared_ptr<IndexFile> file, IndexFile::Tree tree)
      : Tag(area, tree.info),
        session_(session),
        codePage_(CodePage::Get(area.GetTable().CodePageNumber())),
        file_(std::move(file)),
        tree_(std::move(tree)) {}

  void Load() override {
    if (!ranks_.empty()) return;
    const RecordNumber count = area_.GetTable().RecordCount();
    std::vector<uint32_t> ranks(count + 1, kLeftOut);
    records_.clear();
    file_->Walk(tree_, ' ', [&](std::string_view /*key*/, uint64_t record) {
      if (record == 0 || record >= ranks.size() || ranks[record] != kLeftOut) Mismatch();
      ranks[record] = static_cast<uint32_t>(records_.size());
      records_.push_back(static_cast<uint32_t>(record));
    });
    if (Size() != count && !info_.unique && info_.forExpression.empty()) Mismatch();
    ranks_ = std::move(ranks);
  }

  RankRange RanksOfRecord(RecordNumber record) override {
    if (ranks_[record] != kLeftOut) return {ranks_[record], ranks_[record] + 1};
    const RankRange equals = RanksOfKey(KeyOf(record), true);
    const int64_t rank =
        std::lower_bound(records_.begin() + equals.begin, records_.begin() + equals.end, record) -
        records_.begin();
    return {rank, rank};
  }

  RankRange RanksOfKey(const Value& key, bool exact) override {
    if (records_.empty()) return {};
    if (storedKeys_.empty() && computedKeys_.empty()) PrepareSeeks();
    CheckComparable(key, sample_);
    return storedKeys_.empty() ? SearchComputed(key, exact) : SearchStored(key, exact);
  }

 private:
  struct ComputedKey {
    std::string key;
    int64_t rank;
  };

  [[noreturn]] void Mismatch() const {
    file_->Corrupt(fmt::format("tag {} does not match the records of the table", info_.name));
  }

  Value KeyOf(RecordNumber record) {
    try {
      if (!key_.evaluate) key_ = session_.Compile(info_.keyExpression);
    } catch (const Error& error) {
      throw Error("index expression \"{}\" of {}: {}", info_.keyExpression, area_.Alias(), error.what());
    }
    return Evaluate(key_, record);
  }

  // The file does not say how its keys are encoded, so the greatest one is made again and compared.
  void PrepareSeeks() {
    sample_ = KeyOf(records_.back());
    const bool reproducible = sample_.IsText() ? !tree_.collated
                                               : sample_.Is(Value::Type::kNumber) || sample_.IsLogical() ||
                                                     sample_.Is(Value::Type::kDate);
    if (reproducible) {
      std::string keys = ReadKeys();
      const std::string_view greatest = std::string_view(keys).substr(keys.size() - tree_.keySize);
      for (const bool nullable : {false, true}) {
        nullable_ = nullable;
        const auto again = Encode(sample_);
        if (!again || CompareKeys(std::string_view(*again).substr(0, tree_.keySize), greatest) != 0) continue;
        storedKeys_ = std::move(keys);
        return;
      }
    }
    ComputeKeys();
  }

  std::string ReadKeys() const {
    std::string keys;
    keys.reserve(records_.size() * tree_.keySize);
    size_t rank = 0;
    file_->Walk(tree_, sample_.IsText() ? ' ' : '\0', [&](std::string_view key, uint64_t record) {
      if (rank == records_.size() || records_[rank++] != record) Mismatch();
      keys += key;
    });
    if (rank != records_.size() || keys.empty()) Mismatch();
    return keys;
  }

  // Nothing for a value that no key can have.
  std::optional<std::string> Encode(const Value& value) const {
    if (value.IsNull()) return nullable_ ? std::optional(SortKey(value)) : std::nullopt;
    std::string key = SortKey(value);
    if (value.IsText() && !IsAscii(value.AsText())) {
      key.replace(1, std::string::npos, codePage_.Encode(value.AsText()));
      if (std::ranges::count(key, '?') > std::ranges::count(value.AsText(), '?')) return std::nullopt;
    } else if (value.IsNumeric() && tree_.keySize == kIntegerKeySize + (nullable_ ? 1 : 0)) {
      const double number = value.AsDouble();
      if (number != std::trunc(number) || number < INT32_MIN || number > INT32_MAX) return std::nullopt;
      key.replace(1, std::string::npos,
                  BigEndianBytes(static_cast<int64_t>(number) - INT32_MIN, kIntegerKeySize));
    }
    return nullable_ ? key : key.substr(1);
  }

  RankRange SearchStored(const Value& key, bool exact) const {
    const auto wanted = Encode(key);
    if (!wanted) return {};
    const auto keyAt = [&](size_t rank) {
      return std::string_view(storedKeys_).substr(rank * tree_.keySize, tree_.keySize);
    };
    return Search(Size(), keyAt, *wanted, exact && key.IsText());
  }

  // Every collation but MACHINE ignores letter case.
  std::string FoldedKey(const Value& value) const {
    return SortKey(tree_.collated && value.IsText() ? Value(ToUpper(value.AsText())) : value);
  }

  void ComputeKeys() {
    std::vector<ComputedKey> keys;
    for (size_t record = 1; record < ranks_.size(); ++record) {
      if (ranks_[record] == kLeftOut) continue;
      keys.push_back(
          {std::string(TrimRight(FoldedKey(KeyOf(static_cast<RecordNumber>(record))))), ranks_[record]});
    }
    std::ranges::sort(keys, [](const ComputedKey& a, const ComputedKey& b) {
      const int order = CompareKeys(a.key, b.key);
      return order != 0 ? order < 0 : a.rank < b.rank;
    });
    computedKeys_ = std::move(keys);
  }

  RankRange SearchComputed(const Value& key, bool exact) const {
    const auto keyAt = [&](size_t place) -> std::string_view { return computedKeys_[place].key; };
    const auto [begin, end] = Search(Size(), keyAt, FoldedKey(key), exact);
    if (begin == end) return {begin, end};
    const auto matches = std::span(computedKeys_).subspan(begin, end - begin);
    if (matches.front().key == matches.back().key) return {matches.front().rank, matches.back().rank + 1};
    const auto [first, last] = std::ranges::minmax_element(matches, {}, &ComputedKey::rank);
    return {first->rank, last->rank + 1};
  }

  const DataSession& session_;
  const CodePage& codePage_;
  std::shared_ptr<IndexFile> file_;
  IndexFile::Tree tree_;
  std::vector<uint32_t> ranks_;  // by record number

  Formula key_;
  Value sample_;  // tells the type of the keys
  bool nullable_ = false;
  std::string storedKeys_;  // by rank, each of the tree's key size
  std::vector<ComputedKey> computedKeys_;
};

}  // namespace

std::vector<std::unique_ptr<Tag>> ReadStoredTags(WorkArea& area, const DataSession& session) {
  std::vector<std::unique_ptr<Tag>> tags;
  const auto path = area.GetTable().IndexPath();
  if (!path) return tags;
  const auto file = std::make_shared<IndexFile>(*path, CodePage::Get(area.GetTable().CodePageNumber()));
  for (IndexFile::Tree& tree : file->Tags()) {
    tags.push_back(std::make_unique<StoredTag>(area, session, file, std::move(tree)));
  }
  return tags;
}

}  // namespace norvex
