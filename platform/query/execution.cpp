#include "platform/query/execution.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/language/comparison.h"
#include "platform/language/dates.h"
#include "platform/language/interpreter.h"
#include "platform/query/accumulator.h"
#include "platform/query/group_totals.h"
#include "platform/query/joins.h"
#include "platform/query/key_table.h"

namespace norvex::sql {
namespace {

using OrderKeys = std::vector<Query::OrderKey>;

// How far ahead of its work a pass over rows asks for the memory that it will read: a pass that takes the
// rows in batches, and one that takes them one at a time.
constexpr size_t kRowsAhead = 64;
constexpr size_t kStepsAhead = 8;

// Null comes first.
int CompareKeys(const Value& a, const Value& b, bool descending) {
  const int order = a.IsNull() || b.IsNull() ? b.IsNull() - a.IsNull() : Compare(a, b, TextMatch::kPadded);
  return descending ? -order : order;
}

int CompareRows(std::span<const Value> left, std::span<const Value> right, const OrderKeys& keys) {
  for (const auto& [column, descending] : keys) {
    if (const int order = CompareKeys(left[column], right[column], descending)) return order;
  }
  return 0;
}

OrderKeys FirstColumns(size_t count) {
  OrderKeys keys;
  for (size_t column = 0; column < count; ++column) keys.push_back({column});
  return keys;
}

// What a sort keeps of the value of an item's first key, so that most pairs of items are ordered without
// reading their rows, which counts once the rows are many and spread over the memory. It tells which of
// Compare()'s rules orders two values of a kind, and holds what that rule reads: a number; the units of a
// currency amount, the seconds of a date or a date-time, or a logical value; or of a text, its first bytes as
// numbers that compare as the text does with blanks after it. Most texts that differ do so there.
struct SortKey {
  enum class Kind : uint8_t { kNull, kText, kNumber, kCurrency, kMoment, kLogical, kOther };
  using Prefix = std::array<uint64_t, 2>;

  Kind kind = Kind::kOther;
  bool wholeText = false;  // the prefix holds all of the text
  union {
    Prefix prefix;
    double number;
    int64_t exact;
  };
};

SortKey SortKeyOf(const Value& value) {
  using enum SortKey::Kind;
  SortKey key;
  key.prefix = {};
  switch (value.GetType()) {
    case Value::Type::kNull: key.kind = kNull; break;
    case Value::Type::kNumber: key = {.kind = kNumber, .number = value.AsNumber().value}; break;
    case Value::Type::kCurrency: key = {.kind = kCurrency, .exact = value.AsCurrency().units}; break;
    case Value::Type::kDate:
    case Value::Type::kDateTime: key = {.kind = kMoment, .exact = MomentOf(value).seconds}; break;
    case Value::Type::kLogical: key = {.kind = kLogical, .exact = value.AsLogical()}; break;
    case Value::Type::kText: {
      const std::string& text = value.AsText();
      key.kind = kText;
      key.wholeText = text.size() <= sizeof key.prefix;
      for (size_t place = 0; place < sizeof key.prefix; ++place) {
        const auto byte = static_cast<unsigned char>(place < text.size() ? text[place] : ' ');
        uint64_t& part = key.prefix[place / sizeof(uint64_t)];
        part = part << 8 | byte;
      }
      break;
    }
    default: break;
  }
  return key;
}

// The order of two values by their sort keys, as CompareKeys() gives it in ascending order, when the keys
// tell it.
std::optional<int> OrderOf(const SortKey& a, const SortKey& b) {
  using enum SortKey::Kind;
  if (a.kind == kNull || b.kind == kNull) return (b.kind == kNull) - (a.kind == kNull);
  if (a.kind != b.kind) return std::nullopt;
  switch (a.kind) {
    case kText:
      if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
      if (a.wholeText && b.wholeText) return 0;
      return std::nullopt;
    case kNumber: return CompareNumbers(a.number, b.number);
    case kCurrency:
    case kMoment:
    case kLogical: return (a.exact > b.exact) - (a.exact < b.exact);
    default: return std::nullopt;
  }
}

// A sort key as one plain number of 129 bits, compared as a whole: whether it is null, then two words. Where
// every value of a key is null or of one of the kinds that it serves, such numbers order the values as
// CompareKeys() does, so that ordering them reads no more than the numbers. A whole number is one: two whole
// numbers that differ lie further apart than the noise that CompareNumbers() allows.
struct PlainKey {
  uint64_t high = 0;
  uint64_t low = 0;
  uint32_t item = 0;  // which of the items sorted; ties keep their order by it
  bool notNull = false;
  bool whole = true;  // false for a text that the words hold only the start of

  bool SameKey(const PlainKey& other) const {
    return notNull == other.notNull && high == other.high && low == other.low;
  }
};

constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Null where the value is of a kind that a plain key cannot order.
std::optional<PlainKey> PlainKeyOf(const SortKey& key) {
  using enum SortKey::Kind;
  PlainKey plain{.notNull = key.kind != kNull};
  switch (key.kind) {
    case kNull: break;
    case kText:
      plain.high = key.prefix[0];
      plain.low = key.prefix[1];
      plain.whole = key.wholeText;
      break;
    case kNumber: {
      const double number = key.number + 0.0;  // -0 is 0
      if (number != std::trunc(number)) return std::nullopt;
      // The bits of a double order it when its sign is turned around.
      const auto bits = std::bit_cast<uint64_t>(number);
      plain.high = (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
      break;
    }
    case kCurrency:
    case kMoment:
    case kLogical: plain.high = static_cast<uint64_t>(key.exact) ^ kSignBit; break;
    default: return std::nullopt;
  }
  return plain;
}

// Sorts plain keys as numbers, null ones first, a byte at a time from the last, in passes that each keep the
// order of the keys whose byte ties: since the keys come in the order of their items, keys that tie keep it.
// A byte that all the keys share takes no pass, so a key of few different values takes few.
void SortPlainKeys(std::vector<PlainKey>& keys) {
  if (keys.size() < 2) return;
  // The bytes of the two words in their order of weight from the least, then whether the key is null.
  constexpr size_t kBytes = 2 * sizeof(uint64_t) + 1;
  const auto byteOf = [](const PlainKey& key, size_t place) -> uint8_t {
    if (place < sizeof(uint64_t)) return key.low >> 8 * place & 0xFF;
    if (place < 2 * sizeof(uint64_t)) return key.high >> 8 * (place - sizeof(uint64_t)) & 0xFF;
    return key.notNull;
  };
  uint64_t lowBits = 0;
  uint64_t highBits = 0;
  bool nullsDiffer = false;
  for (const PlainKey& key : keys) {
    lowBits |= key.low ^ keys.front().low;
    highBits |= key.high ^ keys.front().high;
    nullsDiffer = nullsDiffer || key.notNull != keys.front().notNull;
  }
  std::vector<PlainKey> moved;
  for (size_t place = 0; place < kBytes; ++place) {
    const bool differs = place < sizeof(uint64_t) ? (lowBits >> 8 * place & 0xFF) != 0
                         : place < 2 * sizeof(uint64_t)
                             ? (highBits >> 8 * (place - sizeof(uint64_t)) & 0xFF) != 0
                             : nullsDiffer;
    if (!differs) continue;
    std::array<size_t, 256> starts{};
    for (const PlainKey& key : keys) ++starts[byteOf(key, place)];
    size_t start = 0;
    for (size_t& count : starts) start += std::exchange(count, start);
    moved.resize(keys.size());
    for (const PlainKey& key : keys) moved[starts[byteOf(key, place)]++] = key;
    keys.swap(moved);
  }
}

// The items in the order of the plain keys of their first key, whose value `keyOf` gives, or nothing when
// some value of that key has none, or they are not all of one kind. Where plain keys tie, the items keep
// their order.
template <typename KeyOf>
std::optional<std::vector<PlainKey>> PlainOrder(size_t count, KeyOf keyOf, bool descending) {
  if (count >= UINT32_MAX) return std::nullopt;
  std::vector<PlainKey> plain;
  plain.reserve(count);
  std::optional<SortKey::Kind> kind;
  for (size_t item = 0; item < count; ++item) {
    const SortKey key = SortKeyOf(keyOf(item));
    std::optional<PlainKey> next = PlainKeyOf(key);
    if (!next) return std::nullopt;
    if (next->notNull && kind.value_or(key.kind) != key.kind) return std::nullopt;
    if (next->notNull) kind = key.kind;
    next->item = static_cast<uint32_t>(item);
    if (descending) {
      // Null comes last, as the order of CompareKeys() turned around.
      next->notNull = !next->notNull;
      next->high = ~next->high;
      next->low = ~next->low;
    }
    plain.push_back(*next);
  }
  SortPlainKeys(plain);
  return plain;
}

// Sorts items stably by their rows, as CompareRows() orders them. What is sorted are small entries that hold
// the sort key of an item's first key; the rows are read only where those keys do not tell the order. A Row,
// which has a block of its own, then moves into a new block, taken in the sorted order, so that the passes
// that follow over the rows read the memory in order.
template <typename Item, typename RowOf>
void SortBy(std::vector<Item>& items, RowOf rowOf, const OrderKeys& keys) {
  if (items.size() < 2 || keys.empty()) return;
  const size_t column = keys.front().column;
  const bool descending = keys.front().descending;
  OrderKeys rest;  // where the first key ties; so does another key of its column
  std::ranges::copy_if(keys, std::back_inserter(rest), [&](const auto& key) { return key.column != column; });
  const auto row = [&](size_t item) { return std::span<const Value>(rowOf(items[item])); };
  const auto keyOf = [&](size_t item) -> const Value& { return row(item)[column]; };
  const auto before = [&](size_t a, size_t b, const SortKey& keyOfA, const SortKey& keyOfB) {
    const std::optional<int> known = OrderOf(keyOfA, keyOfB);
    const int order = !known ? CompareKeys(keyOf(a), keyOf(b), descending) : descending ? -*known : *known;
    return order != 0 ? order < 0 : CompareRows(row(a), row(b), rest) < 0;
  };
  std::vector<Item> sorted;
  // The rows come in no order in the memory: the next ones are asked for while this one moves.
  const auto moveInOrder = [&](const auto& order, auto itemAt) {
    sorted.reserve(items.size());
    for (size_t place = 0; place < order.size(); ++place) {
      if (place + 2 * kStepsAhead < order.size())
        __builtin_prefetch(&items[itemAt(order[place + 2 * kStepsAhead])]);
      if (place + kStepsAhead < order.size())
        __builtin_prefetch(std::data(rowOf(items[itemAt(order[place + kStepsAhead])])));
      Item& item = items[itemAt(order[place])];
      if constexpr (std::is_same_v<Item, Row>) {
        // The old blocks are given up only when all the new ones are taken, or each new one would take the
        // place of the last old one.
        sorted.emplace_back(std::make_move_iterator(item.begin()), std::make_move_iterator(item.end()));
      } else {
        sorted.push_back(std::move(item));
      }
    }
  };
  if (auto plain = PlainOrder(items.size(), keyOf, descending)) {
    // Items whose plain keys tie are ordered by their rows, as far as the keys leave them in doubt. Their
    // sort keys are made again as they are compared, which is rare, rather than all kept.
    const auto tiedBefore = [&](const PlainKey& a, const PlainKey& b) {
      return before(a.item, b.item, SortKeyOf(keyOf(a.item)), SortKeyOf(keyOf(b.item)));
    };
    for (size_t first = 0; first < plain->size();) {
      size_t end = first + 1;
      bool whole = (*plain)[first].whole;
      for (; end < plain->size() && (*plain)[end].SameKey((*plain)[first]); ++end)
        whole = whole && (*plain)[end].whole;
      if (end - first > 1 && (!whole || !rest.empty()))
        std::ranges::stable_sort(std::span(*plain).subspan(first, end - first), tiedBefore);
      first = end;
    }
    moveInOrder(*plain, [](const PlainKey& key) { return size_t{key.item}; });
  } else {
    std::vector<SortKey> sortKeys;
    sortKeys.reserve(items.size());
    for (size_t item = 0; item < items.size(); ++item) sortKeys.push_back(SortKeyOf(keyOf(item)));
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::ranges::stable_sort(order,
                             [&](size_t a, size_t b) { return before(a, b, sortKeys[a], sortKeys[b]); });
    moveInOrder(order, [](size_t item) { return item; });
  }
  items = std::move(sorted);
}

void Sort(Rows& rows, const OrderKeys& keys) {
  SortBy(
      rows, [](Row& row) -> Row& { return row; }, keys);
}

void RemoveDuplicates(Rows& rows, size_t columnCount) {
  std::unordered_set<std::string> seen;
  std::erase_if(rows, [&](const Row& row) {
    std::string key;
    for (size_t column = 0; column < columnCount; ++column) AppendHashKey(key, row[column]);
    return !seen.insert(std::move(key)).second;
  });
  Sort(rows, FirstColumns(columnCount));
}

struct Group {
  static constexpr uint32_t kNoRow = UINT32_MAX;  // a group of no rows: the totals of an empty table

  uint32_t number;            // in the order in which the groups first come
  uint32_t lastRow = kNoRow;  // gives the columns that are neither grouped nor aggregated

  bool HasRows() const { return lastRow != kNoRow; }
};

// The same number of values for each group, in blocks that stay where they are as groups are added: so no
// group's values are moved, however many groups come.
template <typename T>
class GroupValues {
 public:
  explicit GroupValues(size_t width) : width_(width) {}

  // The values of the next group, as T() makes them.
  std::span<T> Add() {
    if (count_++ % kGroupsABlock == 0) blocks_.emplace_back().reserve(kGroupsABlock * width_);
    std::vector<T>& block = blocks_.back();
    block.resize(block.size() + width_);  // in the room reserved, so the block does not move
    return std::span<T>(block).last(width_);
  }

  std::span<T> Of(size_t group) {
    return std::span<T>(blocks_[group / kGroupsABlock]).subspan(group % kGroupsABlock * width_, width_);
  }
  std::span<const T> Of(size_t group) const {
    return std::span<const T>(blocks_[group / kGroupsABlock]).subspan(group % kGroupsABlock * width_, width_);
  }

 private:
  static constexpr size_t kGroupsABlock = 1024;

  size_t width_;
  size_t count_ = 0;
  std::vector<std::vector<T>> blocks_;
};

struct Groups {
  explicit Groups(const Select& select)
      : keys(select.groupBy.size()),
        totals(select.aggregates),
        seen(std::ranges::count_if(select.aggregates, &Aggregate::distinct)) {}

  std::vector<Group> list;
  GroupValues<Value> keys;       // in the order of the GROUP BY clause, until the groups are sorted
  GroupTotals totals;            // of the aggregates
  GroupValues<SeenValues> seen;  // in the order of the DISTINCT aggregates, while rows are added
  int decimals = 0;              // that an average has at least, as the groups were made
};

// A row on its way into its group. The rows are taken a few at a time: the records that their keys read, and
// then the slots of their groups, are asked for before they are used, so that the reads overlap.
struct PendingRow {
  Row key;
  std::string hashed;
  uint32_t hash = 0;
  std::vector<Value> arguments;  // of the aggregates
  uint32_t group = 0;
};

// Puts each row into its group, found by the hash of its keys. The groups are numbered in the order in which
// they first come.
void Gather(Runtime& runtime, const Select& select, const Tuples& tuples, Groups& groups) {
  if (tuples.Size() >= Group::kNoRow) throw Error("the result is too large");
  KeyNumbers<> numbers;
  const size_t width = select.aggregates.size();
  const auto groupOf = [&](PendingRow& row) {
    const auto [number, isNew] = numbers.Insert(row.hashed, row.hash);
    if (isNew) {
      groups.list.push_back({number});
      std::ranges::move(row.key, groups.keys.Add().begin());
      groups.totals.Add();
      groups.seen.Add();
    }
    return number;
  };
  // The totals of a whole table are one row even when it has none.
  if (select.groupBy.empty()) {
    PendingRow whole;
    whole.hash = decltype(numbers)::HashOf(whole.hashed);
    groupOf(whole);
  }
  std::array<PendingRow, kRowsAhead> pending;
  for (size_t first = 0; first < tuples.Size(); first += kRowsAhead) {
    const size_t count = std::min(kRowsAhead, tuples.Size() - first);
    for (size_t ahead = 0; ahead < count; ++ahead) tuples.PrefetchRecords(first + ahead);
    for (size_t ahead = 0; ahead < count; ++ahead) {
      PendingRow& row = pending[ahead];
      tuples.Load(first + ahead);
      row.key.clear();
      row.hashed.clear();
      for (const Term& term : select.groupBy)
        AppendHashKey(row.hashed, row.key.emplace_back(term.Evaluate(runtime)));
      row.hash = decltype(numbers)::HashOf(row.hashed);
      numbers.Prefetch(row.hash);
      row.arguments.resize(width);
      for (size_t total = 0; total < width; ++total) {
        const Term& argument = select.aggregates[total].argument;
        row.arguments[total] =
            NamingExpression(argument.text, [&] { return argument.node->Evaluate(runtime); });
      }
    }
    for (size_t ahead = 0; ahead < count; ++ahead) {
      PendingRow& row = pending[ahead];
      row.group = groupOf(row);
      __builtin_prefetch(&groups.list[row.group]);
      groups.totals.Prefetch(row.group);
    }
    for (size_t ahead = 0; ahead < count; ++ahead) {
      PendingRow& row = pending[ahead];
      groups.list[row.group].lastRow = static_cast<uint32_t>(first + ahead);
      auto [count, sum, pick, total] = groups.totals.Of(row.group);
      SeenValues* seen = groups.seen.Of(row.group).data();
      for (size_t index = 0; index < width; ++index) {
        const Aggregate& aggregate = select.aggregates[index];
        Value& argument = row.arguments[index];
        switch (KeepingOf(aggregate)) {
          case Keeping::kCount: *count++ += !argument.IsNull(); break;  // as an Accumulator counts
          case Keeping::kSum: {
            PlainSum& into = *sum++;
            NamingExpression(aggregate.argument.text, [&] { into.Add(argument); });
            break;
          }
          case Keeping::kPick: {
            Value& kept = *pick++;
            if (!argument.IsNull()) {
              NamingExpression(aggregate.argument.text,
                               [&] { Accumulator::Pick(aggregate, kept, std::move(argument)); });
            }
            break;
          }
          case Keeping::kAccumulator: {
            Accumulator& into = *total++;
            SeenValues* values = aggregate.distinct ? seen++ : nullptr;
            NamingExpression(aggregate.argument.text,
                             [&] { into.Add(aggregate, std::move(argument), values); });
            break;
          }
        }
      }
    }
  }
}

// Calls `use` with the index and the value of each aggregate of a group, made from what the group has kept.
// The value of a plain MIN or MAX is the one kept, which `use` may take.
template <typename Use>
void ForEachResult(const Select& select, Groups& groups, size_t group, Use use) {
  auto [count, sum, pick, total] = groups.totals.Of(group);
  for (size_t index = 0; index < select.aggregates.size(); ++index) {
    const Aggregate& aggregate = select.aggregates[index];
    Value made;
    switch (KeepingOf(aggregate)) {
      case Keeping::kPick: use(index, *pick++); continue;
      case Keeping::kCount: made = Number{static_cast<double>(*count++)}; break;
      case Keeping::kSum: made = (sum++)->Result(); break;
      case Keeping::kAccumulator: made = (total++)->Result(aggregate, groups.decimals); break;
    }
    use(index, made);
  }
}

// Shows the sink the values of the aggregates that are items alone, group by group in the order of their
// numbers, in which what they have kept lies: so it is read in order.
void ShowResults(const Select& select, Groups& groups, RowSink& sink) {
  std::vector<std::optional<size_t>> itemOf(select.aggregates.size());
  for (size_t item = 0; item < select.items.size(); ++item) {
    const auto aggregate = std::ranges::find_if(
        select.aggregates, [&](const Aggregate& each) { return &each == select.items[item].loneAggregate; });
    if (aggregate != select.aggregates.end()) itemOf[aggregate - select.aggregates.begin()] = item;
  }
  if (std::ranges::none_of(itemOf, [](const auto& item) { return item.has_value(); })) return;
  for (size_t group = 0; group < groups.list.size(); ++group) {
    ForEachResult(select, groups, group, [&](size_t index, const Value& value) {
      if (itemOf[index]) sink.Include(*itemOf[index], value);
    });
  }
}

// The groups in the order of their keys, with what each has kept for its aggregates. What served only to make
// them is given up as soon as it has served: the table that found them before they are sorted, their keys
// after. A sink is told how many groups there are, and shown the values of the aggregates that are items
// alone.
Groups MakeGroups(Runtime& runtime, const Select& select, const Tuples& tuples, RowSink* sink = nullptr) {
  Groups groups(select);
  groups.decimals = runtime.GetSettings().decimals;
  Gather(runtime, select, tuples, groups);
  groups.seen = GroupValues<SeenValues>(0);
  SortBy(
      groups.list, [&](const Group& group) { return groups.keys.Of(group.number); },
      FirstColumns(select.groupBy.size()));
  groups.keys = GroupValues<Value>(0);
  if (sink) {
    sink->Expect(groups.list.size());
    ShowResults(select, groups, *sink);
  }
  return groups;
}

// Each group is entered once, and takes the values of its aggregates with it.
void EnterGroup(Select& select, const Tuples& tuples, Groups& groups, const Group& group) {
  for (Source& source : select.sources) source.record = Source::kNoRecord;
  if (group.HasRows()) tuples.Load(group.lastRow);
  ForEachResult(select, groups, group.number,
                [&](size_t index, Value& value) { select.aggregates[index].result = std::move(value); });
}

// Enters each group in the order of their keys, and calls `use` in it.
template <typename Use>
void ForEachGroup(Select& select, const Tuples& tuples, Groups& groups, Use use) {
  // The groups come in the order of their keys, and what they have kept and their last rows lie in no order:
  // those of the groups that come next are asked for while one is entered.
  const std::vector<Group>& list = groups.list;
  for (size_t place = 0; place < list.size(); ++place) {
    if (place + kStepsAhead < list.size()) {
      const Group& next = list[place + kStepsAhead];
      groups.totals.Prefetch(next.number);
      if (next.HasRows()) tuples.Prefetch(next.lastRow);
    }
    // The records of a last row are asked for once its record numbers have come.
    if (const size_t soon = place + kStepsAhead / 2; soon < list.size() && list[soon].HasRows())
      tuples.PrefetchRecords(list[soon].lastRow);
    EnterGroup(select, tuples, groups, list[place]);
    use();
  }
}

void AddCurrentRow(Runtime& runtime, const Select& select, Rows& rows) {
  if (const auto& having = select.having) {
    if (!NamingExpression(having->text, [&] { return Holds(having->node->Evaluate(runtime)); })) return;
  }
  CheckResultSize(rows.size() * select.items.size());
  Row& row = rows.emplace_back();
  row.reserve(select.items.size());
  for (const Item& item : select.items) row.push_back(item.term.Evaluate(runtime));
}

Rows RunSelect(Runtime& runtime, Select& select) {
  const Tuples tuples = JoinSources(runtime, select);
  Rows rows;
  if (select.groupBy.empty() && select.aggregates.empty()) {
    if (!select.having) CheckResultSize(tuples.Size() * select.items.size());
    for (size_t row = 0; row < tuples.Size(); ++row) {
      tuples.Load(row);
      AddCurrentRow(runtime, select, rows);
    }
    return rows;
  }
  Groups groups = MakeGroups(runtime, select, tuples);
  rows.reserve(groups.list.size());
  ForEachGroup(select, tuples, groups, [&] { AddCurrentRow(runtime, select, rows); });
  return rows;
}

void KeepTop(Rows& rows, const Query::Top& top) {
  const auto all = static_cast<double>(rows.size());
  const double count = top.percent ? std::ceil(all * top.count / 100) : top.count;
  if (count < all) rows.resize(static_cast<size_t>(count));
}

}  // namespace

Rows RunQuery(Runtime& runtime, Query& query) {
  Rows rows;
  for (Select& select : query.selects) {
    Rows more = RunSelect(runtime, select);
    if (select.distinct) RemoveDuplicates(more, query.columnCount);
    std::ranges::move(more, std::back_inserter(rows));
    if (&select != &query.selects.front() && !select.keepsDuplicates)
      RemoveDuplicates(rows, query.columnCount);
  }
  if (!query.orderBy.empty()) Sort(rows, query.orderBy);
  if (query.top) KeepTop(rows, *query.top);
  for (Row& row : rows) row.resize(query.columnCount);
  return rows;
}

bool RunsIntoSink(const Query& query) {
  if (query.selects.size() != 1 || !query.orderBy.empty() || query.top) return false;
  const Select& select = query.selects.front();
  if (select.distinct || select.having || (select.groupBy.empty() && select.aggregates.empty())) return false;
  return std::ranges::all_of(select.items, [](const Item& item) {
    return item.loneAggregate != nullptr || item.term.LoneColumn() != nullptr;
  });
}

void RunQuery(Runtime& runtime, Query& query, RowSink& sink) {
  Select& select = query.selects.front();
  const Tuples tuples = JoinSources(runtime, select);
  Groups groups = MakeGroups(runtime, select, tuples, &sink);
  Row row;
  size_t count = 0;
  ForEachGroup(select, tuples, groups, [&] {
    CheckResultSize(count++ * select.items.size());
    row.reserve(select.items.size());
    for (const Item& item : select.items) row.push_back(item.term.Evaluate(runtime));
    row.resize(query.columnCount);
    sink.Take(row);
    row.clear();
  });
}

}  // namespace norvex::sql
