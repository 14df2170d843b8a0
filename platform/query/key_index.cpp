/*
 * Finds the entries whose key equals a given one, where a text part may count as equal once both
 * texts are cut to the shorter length. Add() only collects the keys, in one Shape for each set of
 * text lengths; the first search that needs a certain cut builds a table for it, so all keys must
 * be added before the first search. Prepare() and Find(Probe&) split a search in two, so that many
 * can wait for memory at once. The searches share lengths_, cut_, hashed_ and found_, so one index
 * can't serve two threads.
 */
#include "platform/query/key_index.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/language/dates.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex::sql {
namespace {

template <typename T>
void AppendRaw(std::string& key, char kind, T value) {
  // The letter keeps values of different kinds apart even when their bytes agree.
  key += kind;
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendBytes(std::string& key, std::string_view bytes) {
  // The length goes first, so that the parts "ab", "c" and "a", "bc" don't run together into the
  // same key.
  AppendRaw(key, 'C', static_cast<uint32_t>(bytes.size()));
  key += bytes;
}

// To thirteen digits, but at least five decimals.
double WithoutNoise(double number) {
  // Adding 0.0 turns -0.0 into 0.0; the two are equal but differ in their bytes, which are what
  // gets hashed.
  if (number == std::trunc(number) || !std::isnormal(number)) return number + 0.0;
  // 0.1 + 0.2 is scaled by 10^13 and comes back as 0.3. For 123456789.5 the digits would leave
  // four decimals, and the clamp makes it five.
  const double scale = std::pow(10.0, std::clamp(12 - std::floor(std::log10(std::abs(number))), 5.0, 300.0));
  return std::round(number * scale) / scale;
}

// The place of a whole number among those from `lowest`, or -1 for any other number.
int64_t PlaceOf(double number, int64_t lowest, size_t count) {
  const double place = WithoutNoise(number) - static_cast<double>(lowest);
  // From 5 with a count of 10, the number 7 has place 2 and 7.5 has none. The test is negated so
  // that NaN, which fails each comparison, is turned away too.
  if (!(place >= 0 && place < static_cast<double>(count)) || place != std::trunc(place)) return -1;
  return static_cast<int64_t>(place);
}

bool HasNull(std::span<const Value> key) {
  return std::ranges::any_of(key, &Value::IsNull);
}

// Where the entries of each key start once they are sorted by key, and after them their count.
std::vector<uint32_t> StartsOf(const std::vector<uint32_t>& numbers, size_t keyCount) {
  std::vector<uint32_t> starts(keyCount + 1);
  // Counting one place further on makes the sums come out as starts: the numbers 0, 1, 0 of two
  // keys give 0, 2, 1 and then 0, 2, 3.
  for (const uint32_t number : numbers) ++starts[number + 1];
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  return starts;
}

}  // namespace

// Values that count as equal must give the same bytes: numbers lose their noise, texts their
// trailing blanks, and calendar values become seconds. Nulls are alike here, though KeyIndex turns
// them away beforehand.
void AppendHashKey(std::string& key, const Value& value) {
  if (value.IsNull()) {
    key += 'X';
  } else if (value.IsNumeric()) {
    AppendRaw(key, 'N', WithoutNoise(value.AsDouble()));
  } else if (value.IsText()) {
    AppendBytes(key, TrimRight(value.AsText()));
  } else if (value.IsLogical()) {
    key += value.AsLogical() ? 'T' : 'F';
  } else if (IsCalendarValue(value)) {
    AppendRaw(key, 'D', MomentOf(value).seconds);
  } else {
    AppendBytes(key, value.AsBinary().bytes);
  }
}

void KeyIndex::Add(std::span<const Value> key, uint32_t entry) {
  if (HasNull(key)) return;
  // The first key stands for the types of all when a search checks its own against them.
  if (sample_.empty()) sample_.assign(key.begin(), key.end());
  Measure(key);
  Shape& shape = shapes_[lengths_];
  // The keys lie end to end, so each must have as many parts as matches_; NumberKeys() cuts them
  // apart by that number.
  shape.keys.insert(shape.keys.end(), key.begin(), key.end());
  shape.entries.push_back(entry);
}

std::span<const uint32_t> KeyIndex::Find(std::span<const Value> key) {
  found_.clear();
  if (shapes_.empty() || HasNull(key)) return found_;
  for (size_t part = 0; part < key.size(); ++part) {
    // The result isn't needed: the call is there for the error it raises when the types can't be
    // compared.
    if (key[part].GetType() != sample_[part].GetType()) Compare(key[part], sample_[part], matches_[part]);
  }
  Measure(key);
  for (auto& [lengths, shape] : shapes_) {
    cut_ = lengths;
    // An indexed 'Smith' and a sought 'Smi' are both cut to 3 characters and meet as 'Smi'. Parts
    // that aren't cut have length 0 on both sides.
    for (size_t part = 0; part < key.size(); ++part) cut_[part] = std::min(cut_[part], lengths_[part]);
    const HashTable& table = TableOf(shape);
    const Matches* matches = Lookup(table, key);
    if (matches == nullptr) continue;
    const auto entries = EntriesOf(table, *matches);
    // A single shape already has its entries in the order they were added, so they need no copy.
    // Those of several shapes are gathered and sorted instead.
    if (shapes_.size() == 1) return entries;
    found_.insert(found_.end(), entries.begin(), entries.end());
  }
  std::ranges::sort(found_);
  return found_;
}

void KeyIndex::Prepare(Probe& probe) {
  // Left null, this tells Find(Probe&) to do the whole search itself, as for a null in the key or
  // several shapes.
  probe.table_ = nullptr;
  const std::span<const Value> key = probe.key;
  if (shapes_.size() != 1 || HasNull(key)) return;
  for (size_t part = 0; part < key.size(); ++part) {
    if (key[part].GetType() != sample_[part].GetType()) return;  // Find() says why it can't compare them
  }
  Measure(key);
  auto& [lengths, shape] = *shapes_.begin();
  cut_ = lengths;
  for (size_t part = 0; part < key.size(); ++part) cut_[part] = std::min(cut_[part], lengths_[part]);
  probe.table_ = &TableOf(shape);
  if (!probe.table_->byNumber.empty()) {
    const HashTable& table = *probe.table_;
    probe.place_ = key[0].IsNumeric() ? PlaceOf(key[0].AsDouble(), table.lowest, table.byNumber.size()) : -1;
    if (probe.place_ >= 0) __builtin_prefetch(&table.byNumber[probe.place_]);
    return;
  }
  probe.hashed_ = Hashed(key);
  probe.hash_ = decltype(HashTable::keys)::HashOf(probe.hashed_);
  probe.table_->keys.Prefetch(probe.hash_);
}

std::span<const uint32_t> KeyIndex::Find(Probe& probe) {
  if (probe.table_ == nullptr) {
    const auto found = Find(probe.key);
    // Copied because the next search reuses found_, while the caller may hold the results of a
    // whole batch.
    probe.found_.assign(found.begin(), found.end());
    return probe.found_;
  }
  const HashTable& table = *probe.table_;
  if (!table.byNumber.empty()) {
    if (probe.place_ < 0 || table.byNumber[probe.place_].count == 0) return {};
    return EntriesOf(table, table.byNumber[probe.place_]);
  }
  const Matches* matches = table.keys.Find(probe.hashed_, probe.hash_);
  if (matches == nullptr) return {};
  return EntriesOf(table, *matches);
}

// Null when the key is not in the table.
const KeyIndex::Matches* KeyIndex::Lookup(const HashTable& table, std::span<const Value> key) {
  // A table is filled either by number or by hash, and an empty byNumber tells which.
  if (table.byNumber.empty()) return table.keys.Find(Hashed(key));
  if (!key[0].IsNumeric()) return nullptr;
  const int64_t place = PlaceOf(key[0].AsDouble(), table.lowest, table.byNumber.size());
  // A count of 0 marks a number in the range that no key has.
  return place < 0 || table.byNumber[place].count == 0 ? nullptr : &table.byNumber[place];
}

bool KeyIndex::IsCut(std::span<const Value> key, size_t part) const {
  return matches_[part] == TextMatch::kShorter && key[part].IsText();
}

void KeyIndex::Measure(std::span<const Value> key) {
  lengths_.assign(key.size(), 0);
  for (size_t part = 0; part < key.size(); ++part) {
    // In characters, not bytes, as the cut is made in characters too.
    if (IsCut(key, part)) lengths_[part] = CharacterCount(key[part].AsText());
  }
}

// Reads cut_, which the caller must have set, and returns a buffer that the next call overwrites.
const std::string& KeyIndex::Hashed(std::span<const Value> key) {
  hashed_.clear();
  for (size_t part = 0; part < key.size(); ++part) {
    if (IsCut(key, part)) {
      AppendBytes(hashed_, Characters(key[part].AsText(), 0, cut_[part]));
    } else {
      AppendHashKey(hashed_, key[part]);
    }
  }
  return hashed_;
}

const KeyIndex::HashTable& KeyIndex::TableOf(Shape& shape) {
  const auto [table, isNew] = shape.tables.try_emplace(cut_);
  // Fill() goes through hashed_ for every key of the shape, so a search must make its own hashed
  // key after this.
  if (isNew) Fill(table->second, shape);
  return table->second;
}

// Numbers the keys in the order that they first come, then sorts the entries by those numbers.
void KeyIndex::Fill(HashTable& table, const Shape& shape) {
  if (FillByNumber(table, shape)) return;
  const std::vector<uint32_t> numbers = NumberKeys(table.keys, shape);
  const std::vector<uint32_t> starts = StartsOf(numbers, table.keys.Size());
  std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
  table.entries.resize(numbers.size());
  for (size_t index = 0; index < numbers.size(); ++index) {
    // Entries of one key keep their order: 10, 11, 12 with the numbers 0, 1, 0 become 10, 12, 11.
    table.entries[next[numbers[index]]++] = shape.entries[index];
  }
  table.keys.ForEachValue([&](Matches& matches) {
    const uint32_t start = starts[matches.first];
    const uint32_t count = starts[matches.first + 1] - start;
    // A lone entry is stored in place of its start, which spares EntriesOf() a read of the
    // entries.
    matches = {count == 1 ? table.entries[start] : start, count};
  });
}

// Of each entry, the number of its key, which is also kept as the first of the key's matches for now.
std::vector<uint32_t> KeyIndex::NumberKeys(KeyTable<Matches>& keys, const Shape& shape) {
  std::vector<uint32_t> numbers;
  numbers.reserve(shape.entries.size());
  const std::span<const Value> all = shape.keys;
  for (size_t index = 0; index < shape.entries.size(); ++index) {
    const Matches unseen{static_cast<uint32_t>(keys.Size()), 0};
    const auto key = all.subspan(index * matches_.size(), matches_.size());
    // A key seen before keeps its first number, so the keys A, B, A give 0, 1, 0.
    numbers.push_back(keys.TryEmplace(Hashed(key), unseen).first.first);
  }
  return numbers;
}

// Sorts the entries by their numbers, when every key is one whole number and there are at most twice as many
// numbers from the lowest to the highest as there are entries.
bool KeyIndex::FillByNumber(HashTable& table, const Shape& shape) const {
  constexpr double kLargestWhole = 9007199254740992.0;  // 2^53, beyond which not every whole number is kept
  // Each return of false comes before the table is touched, so that Fill() can still hash the
  // keys.
  if (matches_.size() != 1 || shape.keys.empty()) return false;
  std::vector<double> numbers;
  numbers.reserve(shape.keys.size());
  for (const Value& key : shape.keys) {
    if (!key.IsNumeric()) return false;
    const double number = WithoutNoise(key.AsDouble());
    if (number != std::trunc(number) || std::abs(number) >= kLargestWhole) return false;
    numbers.push_back(number);
  }
  const auto [lowest, highest] = std::ranges::minmax(numbers);
  // The keys 3, 10, 5, 7 span 7, which is less than 8, and get eight places from 3 on; with 11
  // instead of 10 they would be hashed.
  if (highest - lowest >= 2.0 * static_cast<double>(numbers.size())) return false;

  table.lowest = static_cast<int64_t>(lowest);
  table.byNumber.assign(static_cast<size_t>(highest - lowest) + 1, Matches{0, 0});
  std::vector<uint32_t> places;
  places.reserve(numbers.size());
  for (const double number : numbers) {
    places.push_back(static_cast<uint32_t>(number - lowest));
    ++table.byNumber[places.back()].count;
  }
  uint32_t start = 0;
  for (Matches& matches : table.byNumber) {
    matches.first = start;
    start += matches.count;
  }
  table.entries.resize(numbers.size());
  for (size_t index = 0; index < numbers.size(); ++index) {
    // Here `first` serves as the place to write next and ends up past the key's entries; the loop
    // below steps it back by the count.
    table.entries[table.byNumber[places[index]].first++] = shape.entries[index];
  }
  for (Matches& matches : table.byNumber) {
    matches.first -= matches.count;
    if (matches.count == 1) matches.first = table.entries[matches.first];
  }
  return true;
}

std::span<const uint32_t> KeyIndex::EntriesOf(const HashTable& table, const Matches& matches) {
  // Points into `matches` itself, so the caller must pass the one in the table, not a copy.
  if (matches.count == 1) return {&matches.first, 1};
  return {table.entries.data() + matches.first, matches.count};
}

}  // namespace norvex::sql
