#include "platform/query/execution.h"

#include <algorithm>
#include <cmath>

#include "platform/language/interpreter.h"
#include "platform/query/accumulator.h"
#include "platform/query/joins.h"
#include "platform/query/key_table.h"

namespace norvex::sql {
namespace {

using OrderKeys = std::vector<Query::OrderKey>;

// Null comes first.
int CompareRows(const Row& left, const Row& right, const OrderKeys& keys) {
  for (const auto& [column, descending] : keys) {
    const Value& a = left[column];
    const Value& b = right[column];
    const int order = a.IsNull() || b.IsNull() ? b.IsNull() - a.IsNull() : Compare(a, b, TextMatch::kPadded);
    if (order != 0) return descending ? -order : order;
  }
  return 0;
}

OrderKeys FirstColumns(size_t count) {
  OrderKeys keys;
  for (size_t column = 0; column < count; ++column) keys.push_back({column});
  return keys;
}

void Sort(Rows& rows, const OrderKeys& keys) {
  std::ranges::stable_sort(rows, [&](const Row& a, const Row& b) { return CompareRows(a, b, keys) < 0; });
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
  Row key;
  std::vector<Accumulator> totals;
  std::optional<size_t> lastRow;  // gives the columns that are neither grouped nor aggregated
};

void Accumulate(Runtime& runtime, const Select& select, Group& group) {
  auto total = group.totals.begin();
  for (const Aggregate& aggregate : select.aggregates) {
    const Term& argument = aggregate.argument;
    NamingExpression(argument.text, [&] { total++->Add(aggregate, argument.node->Evaluate(runtime)); });
  }
}

std::vector<Group> MakeGroups(Runtime& runtime, const Select& select, const Tuples& tuples) {
  std::vector<Group> groups;
  KeyTable<uint32_t> places;
  Row key;
  std::string hashed;
  const auto groupOfKey = [&]() -> Group& {
    const auto [place, isNew] = places.TryEmplace(hashed, static_cast<uint32_t>(groups.size()));
    if (isNew) groups.push_back({key, std::vector<Accumulator>(select.aggregates.size())});
    return groups[place];
  };
  // The totals of a whole table are one row even when it has none.
  if (select.groupBy.empty()) groupOfKey();
  for (size_t row = 0; row < tuples.Size(); ++row) {
    tuples.Load(row);
    key.clear();
    hashed.clear();
    for (const Term& term : select.groupBy) AppendHashKey(hashed, key.emplace_back(term.Evaluate(runtime)));
    Group& group = groupOfKey();
    group.lastRow = row;
    Accumulate(runtime, select, group);
  }
  const OrderKeys keys = FirstColumns(select.groupBy.size());
  std::ranges::stable_sort(
      groups, [&](const Group& a, const Group& b) { return CompareRows(a.key, b.key, keys) < 0; });
  return groups;
}

void EnterGroup(Runtime& runtime, Select& select, const Tuples& tuples, const Group& group) {
  for (Source& source : select.sources) source.record = Source::kNoRecord;
  if (group.lastRow) tuples.Load(*group.lastRow);
  auto total = group.totals.begin();
  for (Aggregate& aggregate : select.aggregates) {
    aggregate.result = total++->Result(aggregate, runtime.GetSettings().decimals);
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
  for (const Group& group : MakeGroups(runtime, select, tuples)) {
    EnterGroup(runtime, select, tuples, group);
    AddCurrentRow(runtime, select, rows);
  }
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

}  // namespace norvex::sql
