#include <bit>

#include "platform/table/table.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// The values of one column, which have been fitted to it and so are of its type or null. A number, a date, a
// currency amount or a logical value takes eight bytes, a text of a character field a string, and the values
// of the other types are kept as they come. A result of a million rows is then a fraction of its values'
// size.
class ColumnValues {
 public:
  explicit ColumnValues(const Column& column) : column_(column), kind_(KindOf(column.type)) {}

  void Reserve(size_t count) {
    if (column_.nullable) nulls_.reserve(count);
    if (kind_ == Kind::kScalar) scalars_.reserve(count);
    if (kind_ == Kind::kText) texts_.reserve(count);
    if (kind_ == Kind::kValue) values_.reserve(count);
  }

  void Push(Value&& fitted) {
    if (column_.nullable) nulls_.push_back(fitted.IsNull());
    const bool null = fitted.IsNull();
    if (kind_ == Kind::kScalar) scalars_.push_back(null ? 0 : ScalarOf(fitted));
    if (kind_ == Kind::kText) texts_.push_back(null ? std::string() : std::move(fitted.AsText()));
    if (kind_ == Kind::kValue) values_.push_back(std::move(fitted));
  }

  void PopBack() {
    if (column_.nullable) nulls_.pop_back();
    if (kind_ == Kind::kScalar) scalars_.pop_back();
    if (kind_ == Kind::kText) texts_.pop_back();
    if (kind_ == Kind::kValue) values_.pop_back();
  }

  void Set(size_t place, Value&& fitted) {
    if (column_.nullable) nulls_[place] = fitted.IsNull();
    if (fitted.IsNull()) return;
    if (kind_ == Kind::kScalar) scalars_[place] = ScalarOf(fitted);
    if (kind_ == Kind::kText) texts_[place] = std::move(fitted.AsText());
    if (kind_ == Kind::kValue) values_[place] = std::move(fitted);
  }

  Value Get(size_t place) const {
    if (column_.nullable && nulls_[place]) return Null{};
    if (kind_ == Kind::kText) return texts_[place];
    if (kind_ == Kind::kValue) return values_[place];
    return ValueOf(scalars_[place]);
  }

 private:
  enum class Kind { kScalar, kText, kValue };

  static Kind KindOf(FieldType type) {
    using enum FieldType;
    if (type == kCharacter || type == kVarchar) return Kind::kText;
    // A memo field may hold bytes as well as a text.
    if (IsMemoType(type) || type == kVarbinary) return Kind::kValue;
    return Kind::kScalar;
  }

  size_t Size() const {
    return kind_ == Kind::kScalar ? scalars_.size() : kind_ == Kind::kText ? texts_.size() : values_.size();
  }

  uint64_t ScalarOf(const Value& value) const {
    switch (value.GetType()) {
      case Value::Type::kNumber: return std::bit_cast<uint64_t>(value.AsDouble());
      case Value::Type::kCurrency: return static_cast<uint64_t>(value.AsCurrency().units);
      case Value::Type::kDate: return static_cast<uint64_t>(value.AsDate().julianDay);
      case Value::Type::kDateTime: return static_cast<uint64_t>(value.AsDateTime().seconds);
      default: return value.AsLogical();
    }
  }

  // A number has the decimals of its column, as FitToColumn() gives them.
  Value ValueOf(uint64_t scalar) const {
    using enum FieldType;
    switch (column_.type) {
      case kCurrency: return Currency{static_cast<int64_t>(scalar)};
      case kDate: return Date{static_cast<int32_t>(scalar)};
      case kDateTime: return DateTime{static_cast<int64_t>(scalar)};
      case kLogical: return scalar != 0;
      case kInteger: return Number{std::bit_cast<double>(scalar)};
      default: return Number{std::bit_cast<double>(scalar), column_.decimals};
    }
  }

  Column column_;
  Kind kind_;
  std::vector<bool> nulls_;  // empty unless the column accepts null
  std::vector<uint64_t> scalars_;
  std::vector<std::string> texts_;
  std::vector<Value> values_;
};

class MemoryCursor final : public Cursor {
 public:
  explicit MemoryCursor(std::vector<Column> columns) : columns_(CompleteColumns(std::move(columns))) {
    values_.reserve(columns_.size());
    for (const Column& column : columns_) values_.emplace_back(column);
  }

  const std::string& Path() const override { return path_; }
  int CodePageNumber() const override { return 1252; }
  const std::vector<Column>& Columns() const override { return columns_; }
  RecordNumber RecordCount() const override { return count_; }
  bool IsDeleted(RecordNumber /*record*/) override { return false; }

  Value Read(RecordNumber record, size_t column) override {
    return Holds(record) ? values_[column].Get(Place(record)) : BlankValue(columns_[column]);
  }

  RecordNumber AppendBlank() override { return Append({}); }

  RecordNumber Append(std::span<const Value> fields) override {
    return MoveIn(std::vector<Value>(fields.begin(), fields.end()));
  }

  // The record is added only when all of its values fit.
  RecordNumber MoveIn(std::vector<Value> fields) override {
    if (fields.size() > columns_.size())
      throw Error("{} values for {} fields", fields.size(), columns_.size());
    size_t filled = 0;
    try {
      for (; filled < columns_.size(); ++filled) {
        const Column& column = columns_[filled];
        values_[filled].Push(filled < fields.size() ? FitToColumn(std::move(fields[filled]), column)
                                                    : BlankValue(column));
      }
    } catch (...) {
      while (filled > 0) values_[--filled].PopBack();
      throw;
    }
    return ++count_;
  }

  void Reserve(RecordNumber records) override {
    for (ColumnValues& values : values_) values.Reserve(static_cast<size_t>(records));
  }

  void Replace(RecordNumber record, size_t column, const Value& value) override {
    if (!Holds(record)) throw Error("record {} is out of range", record);
    values_[column].Set(Place(record), FitToColumn(value, columns_[column]));
  }

 private:
  static size_t Place(RecordNumber record) { return static_cast<size_t>(record - 1); }

  std::string path_;
  std::vector<Column> columns_;
  std::vector<ColumnValues> values_;  // one for each column, each with a value for each record
  RecordNumber count_ = 0;
};

}  // namespace

std::shared_ptr<Cursor> CreateCursor(std::vector<Column> columns) {
  return std::make_shared<MemoryCursor>(std::move(columns));
}

}  // namespace norvex
