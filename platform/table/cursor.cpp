#include "platform/table/table.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

class MemoryCursor final : public Cursor {
 public:
  explicit MemoryCursor(std::vector<Column> columns) : columns_(CompleteColumns(std::move(columns))) {}

  const std::string& Path() const override { return path_; }
  int CodePageNumber() const override { return 1252; }
  const std::vector<Column>& Columns() const override { return columns_; }
  RecordNumber RecordCount() const override { return count_; }
  bool IsDeleted(RecordNumber /*record*/) override { return false; }

  Value Read(RecordNumber record, size_t column) override {
    return Holds(record) ? values_[Place(record, column)] : BlankValue(columns_[column]);
  }

  RecordNumber AppendBlank() override { return Append({}); }

  RecordNumber Append(std::span<const Value> fields) override { return AppendFrom(fields); }
  RecordNumber MoveIn(std::vector<Value> fields) override { return AppendFrom(std::span<Value>(fields)); }

  void Replace(RecordNumber record, size_t column, const Value& value) override {
    if (!Holds(record)) throw Error("record {} is out of range", record);
    values_[Place(record, column)] = FitToColumn(value, columns_[column]);
  }

 private:
  // Copies the values of a span of constant values, and moves the others.
  template <typename Fields>
  RecordNumber AppendFrom(Fields fields) {
    if (fields.size() > columns_.size())
      throw Error("{} values for {} fields", fields.size(), columns_.size());
    const size_t start = values_.size();
    try {
      for (size_t i = 0; i < columns_.size(); ++i) {
        values_.push_back(i < fields.size() ? FitToColumn(std::move(fields[i]), columns_[i])
                                            : BlankValue(columns_[i]));
      }
    } catch (...) {
      values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(start), values_.end());
      throw;
    }
    return ++count_;
  }

  size_t Place(RecordNumber record, size_t column) const {
    return static_cast<size_t>(record - 1) * columns_.size() + column;
  }

  std::string path_;
  std::vector<Column> columns_;
  std::vector<Value> values_;  // of each record in turn, a value for each column
  RecordNumber count_ = 0;
};

}  // namespace

std::shared_ptr<Cursor> CreateCursor(std::vector<Column> columns) {
  return std::make_shared<MemoryCursor>(std::move(columns));
}

}  // namespace norvex
