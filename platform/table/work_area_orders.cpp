/*
 * Translates between records, keys and ranks, the places that the moves of WorkArea walk over.
 * Without an order a rank is the record number less one; with a descending order the ascending
 * ranks of the Tag are mirrored. The tags are read at first use and owned by the work area, and
 * order_ points to one of them or is null.
 */
#include <algorithm>

#include "platform/table/data_session.h"
#include "platform/table/tag.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {

std::vector<std::unique_ptr<Tag>>& WorkArea::AllTags() const {
  if (!tags_) tags_ = ReadStoredTags(const_cast<WorkArea&>(*this), session_);
  return *tags_;
}

Tag& WorkArea::FindTag(std::string_view name) const {
  constexpr size_t kStoredNameLength = 10;
  // The full name goes first, then its first ten characters, so CUSTOMERNAME also finds a tag
  // called CUSTOMERNA.
  for (const std::string_view spelling : {name, Characters(name, 0, kStoredNameLength)}) {
    for (const auto& tag : AllTags()) {
      if (!EqualsIgnoringCase(tag->Info().name, spelling)) continue;
      tag->Load();
      return *tag;
    }
  }
  throw Error("{} has no index tag {}", table_->Path().empty() ? alias_ : table_->Path(), ToUpper(name));
}

std::vector<TagInfo> WorkArea::Tags() const {
  std::vector<TagInfo> tags;
  for (const auto& tag : AllTags()) tags.push_back(tag->Info());
  return tags;
}

void WorkArea::SetOrder(std::string_view tag, std::optional<bool> descending) {
  const Busy busy(*this);
  order_ = tag.empty() ? nullptr : &FindTag(tag);
  // Stays false without an order; Directed() relies on that when it uses order_.
  descending_ = order_ && descending.value_or(order_->Info().descending);
}

std::string WorkArea::Order() const {
  return order_ ? order_->Info().name : "";
}

void WorkArea::AddOrder(OrderDefinition definition) {
  const Busy busy(*this);
  auto& tags = AllTags();
  // Built before order_ and the list are touched, so an error here leaves both as they were.
  std::unique_ptr<Tag> added = BuildTag(*this, std::move(definition));
  order_ = added.get();
  descending_ = order_->Info().descending;
  // order_ already points to the new tag, which is not in the list yet, so only an older one of
  // the same name is destroyed.
  std::erase_if(tags, [&](const auto& tag) { return tag->Info().name == order_->Info().name; });
  tags.push_back(std::move(added));
  LandAtEnd(kForward);
}

void WorkArea::Reindex() {
  for (const auto& tag : AllTags()) tag->Update(record_);
}

bool WorkArea::Seek(const Value& key, std::string_view tag) {
  const Busy busy(*this);
  Tag* const searched = tag.empty() ? order_ : &FindTag(tag);
  if (!searched) throw Error("{} has no index order to seek in", alias_);
  // Must come before order_ is replaced, as it compares the searched tag with the current one.
  const auto direction =
      Temporarily(descending_, searched == order_ ? descending_ : searched->Info().descending);
  const auto order = Temporarily(order_, searched);
  return LandOnMatch(RanksOfKey(key));
}

RankRange WorkArea::AllRanks() const {
  return {0, order_ ? order_->Size() : table_->RecordCount()};
}

RankRange WorkArea::Directed(RankRange ascending) const {
  if (!descending_) return ascending;
  // Of 10 records, ascending {2, 5} becomes {5, 8}.
  return {order_->Size() - ascending.end, order_->Size() - ascending.begin};
}

RecordNumber WorkArea::RecordAt(int64_t rank) const {
  if (!order_) return rank + 1;
  return order_->RecordAt(descending_ ? order_->Size() - 1 - rank : rank);
}

RankRange WorkArea::RanksOfCurrentRecord() {
  // An empty range behind the last rank, so a step backward begins with the last record.
  if (Eof()) return {AllRanks().end, AllRanks().end};
  if (!order_) return {record_ - 1, record_};
  // The hint may stem from another order or an earlier state, so it counts only if it still leads
  // to this record.
  if (rankHint_ < order_->Size() && RecordAt(rankHint_) == record_) return {rankHint_, rankHint_ + 1};
  return Directed(order_->RanksOfRecord(record_));
}

// Without an order, the key is a record number.
RankRange WorkArea::RanksOfKey(const Value& key) {
  if (order_) return Directed(order_->RanksOfKey(key, session_.settings.exact));
  if (key.IsNull()) return {};
  if (!key.IsNumeric()) throw Error("{} has no index order for the relation into it", alias_);
  const double number = key.AsDouble();
  // Written as a negation so that NaN matches nothing either. With 5 records, 5.9 passes and is
  // cut to record 5, while 6 does not.
  if (!(number >= 1 && number < static_cast<double>(table_->RecordCount() + 1))) return {};
  const auto record = static_cast<RecordNumber>(number);
  return {record - 1, record};
}

}  // namespace norvex
