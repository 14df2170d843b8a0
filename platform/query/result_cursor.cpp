#include "platform/query/result_cursor.h"

#include <algorithm>
#include <cmath>

#include "platform/language/interpreter.h"

namespace norvex::sql {
namespace {

using Type = Value::Type;

constexpr int kWidestText = 254;
constexpr int kWidestNumber = 20;
constexpr int kLeastDigits = 10;
constexpr size_t kRowsAhead = 8;  // whose texts are asked for before they are moved into the cursor

// Each type can hold the values of those before it in its line.
constexpr std::string_view kWideningTypes[] = {"INFBY", "VCM", "DT", "QGW"};

Column ColumnOfNumber(Number number) {
  const double scale = PowerOfTen(number.decimals);
  const Number written{std::round(number.value * scale) / scale};
  // A quotient is shown with few decimals but must keep them all, or its totals would be wrong.
  if (!(std::abs(number.value) < 1e15) || CompareNumbers(number.value, written.value) != 0) {
    return {.type = FieldType::kDouble, .decimals = number.decimals};
  }
  const int digits = std::abs(number.value) < 1e9 ? kLeastDigits : kWidestNumber;
  const int width = digits + (number.decimals > 0 ? number.decimals + 1 : 0);
  return {.type = FieldType::kNumeric, .width = std::min(width, kWidestNumber), .decimals = number.decimals};
}

Column ColumnOfText(const std::string& text) {
  const size_t length = CharacterCount(text);
  if (length > kWidestText) return {.type = FieldType::kMemo};
  return {.type = FieldType::kCharacter, .width = std::max(static_cast<int>(length), 1)};
}

Column ColumnOfValue(const Value& value) {
  switch (value.GetType()) {
    case Type::kNumber: return ColumnOfNumber(value.AsNumber());
    case Type::kText: return ColumnOfText(value.AsText());
    case Type::kCurrency: return {.type = FieldType::kCurrency};
    case Type::kDate: return {.type = FieldType::kDate};
    case Type::kDateTime: return {.type = FieldType::kDateTime};
    case Type::kBinary: return {.type = FieldType::kBlob};
    case Type::kLogical: return {.type = FieldType::kLogical};
    default: throw Error("a result column cannot hold {}", Describe(value.GetType()));
  }
}

// Widens a column until it holds everything that it has been shown.
class ColumnMaker {
 public:
  explicit ColumnMaker(std::string name) : name_(std::move(name)) {}

  bool HasType() const { return column_.has_value(); }

  void Include(const Column& other) {
    Column& column = column_ ? *column_ : column_.emplace(other);
    column.type = Wider(column.type, other.type);
    column.width = std::max(column.width, other.width);
    column.decimals = std::max(column.decimals, other.decimals);
  }

  void Include(const Value& value) {
    if (!value.IsNull()) Include(ColumnOfValue(value));
  }

  // Any result column accepts null, which an outer join or an empty group may put there.
  Column Finish() const {
    Column column = column_.value_or(Column{.type = FieldType::kLogical});
    column.name = name_;
    column.nullable = true;
    return column;
  }

 private:
  FieldType Wider(FieldType a, FieldType b) const {
    if (a == b) return a;
    for (const std::string_view types : kWideningTypes) {
      const size_t place = std::max(types.find(static_cast<char>(a)), types.find(static_cast<char>(b)));
      if (place != std::string_view::npos) return static_cast<FieldType>(types[place]);
    }
    throw Error("column {} has values of the types {} and {}", name_, static_cast<char>(a),
                static_cast<char>(b));
  }

  std::string name_;
  std::optional<Column> column_;
};

// The field whose values an item yields, if there is one.
const Column* FieldOf(const Item& item) {
  const Aggregate* aggregate = item.loneAggregate;
  if (!aggregate) return item.term.LoneColumn();
  const bool picks = aggregate->function == Aggregate::kMinimum || aggregate->function == Aggregate::kMaximum;
  return picks ? aggregate->argument.LoneColumn() : nullptr;
}

// Tells the type of a column that has no values. Null when the expression fails on blank fields.
Value ValueOnBlankRecords(Runtime& runtime, Select& select, const Item& item) {
  for (Source& source : select.sources)
    source.record = static_cast<uint32_t>(source.table->RecordCount() + 1);
  try {
    for (Aggregate& aggregate : select.aggregates) {
      aggregate.result = aggregate.function == Aggregate::kCount ? 0 : aggregate.argument.Evaluate(runtime);
    }
    return item.term.Evaluate(runtime);
  } catch (const Error&) {
    if (runtime.GetInterpreter().LimitReached()) throw;
    return Null{};
  }
}

// The maker of a column, shown the fields that its items yield. It must be shown the values of its rows too
// where some item is no field, and then `computed` is set.
ColumnMaker StartColumn(const Query& query, size_t index, bool& computed) {
  ColumnMaker maker(query.selects.front().items[index].name);
  computed = false;
  for (const Select& select : query.selects) {
    const Column* field = FieldOf(select.items[index]);
    if (field) maker.Include(*field);
    computed = computed || !field;
  }
  return maker;
}

Column FinishColumn(Runtime& runtime, Query& query, ColumnMaker& maker, size_t index) {
  Select& first = query.selects.front();
  if (!maker.HasType()) maker.Include(ValueOnBlankRecords(runtime, first, first.items[index]));
  return maker.Finish();
}

Column MakeColumn(Runtime& runtime, Query& query, const Rows& rows, size_t index) {
  bool computed = false;
  ColumnMaker maker = StartColumn(query, index, computed);
  if (computed) {
    for (const Row& row : rows) maker.Include(row[index]);
  }
  return FinishColumn(runtime, query, maker, index);
}

// Moves each row into the cursor as it comes. The cursor is made before the first row, when the values of
// its computed columns have all been shown.
class CursorFiller final : public RowSink {
 public:
  CursorFiller(Runtime& runtime, Query& query) : runtime_(runtime), query_(query) {
    for (size_t index = 0; index < query.columnCount; ++index) {
      bool computed = false;
      makers_.push_back(StartColumn(query, index, computed));
      computed_.push_back(computed);
    }
  }

  void Expect(size_t rows) override { rows_ = rows; }

  void Include(size_t item, const Value& value) override {
    if (item < computed_.size() && computed_[item]) makers_[item].Include(value);
  }

  void Take(Row& row) override { Made().MoveIn(std::move(row)); }

  std::shared_ptr<Cursor> Finish() {
    Made();
    return cursor_;
  }

 private:
  Cursor& Made() {
    if (!cursor_) {
      std::vector<Column> columns;
      for (size_t index = 0; index < makers_.size(); ++index)
        columns.push_back(FinishColumn(runtime_, query_, makers_[index], index));
      cursor_ = CreateCursor(std::move(columns));
      cursor_->Reserve(static_cast<RecordNumber>(rows_));
    }
    return *cursor_;
  }

  Runtime& runtime_;
  Query& query_;
  std::vector<ColumnMaker> makers_;
  std::vector<bool> computed_;
  size_t rows_ = 0;
  std::shared_ptr<Cursor> cursor_;
};

}  // namespace

std::shared_ptr<Cursor> MakeResultCursor(Runtime& runtime, Query& query, Rows rows) {
  std::vector<Column> columns;
  for (size_t index = 0; index < query.columnCount; ++index)
    columns.push_back(MakeColumn(runtime, query, rows, index));
  auto cursor = CreateCursor(std::move(columns));
  cursor->Reserve(static_cast<RecordNumber>(rows.size()));
  for (size_t place = 0; place < rows.size(); ++place) {
    // A text is checked against its column's width, and its characters lie in a block of their own.
    if (place + kRowsAhead < rows.size()) {
      for (const Value& value : rows[place + kRowsAhead]) {
        if (value.IsText()) __builtin_prefetch(value.AsText().data());
      }
    }
    cursor->MoveIn(std::exchange(rows[place], {}));
  }
  return cursor;
}

std::shared_ptr<Cursor> RunIntoCursor(Runtime& runtime, Query& query) {
  if (!RunsIntoSink(query)) return MakeResultCursor(runtime, query, RunQuery(runtime, query));
  CursorFiller filler(runtime, query);
  RunQuery(runtime, query, filler);
  return filler.Finish();
}

}  // namespace norvex::sql
