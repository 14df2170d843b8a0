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
  RecordNumber RecordCount() const override { return static_cast<RecordNumber>(records_.size()); }
  bool IsDeleted(RecordNumber /*record*/) override { return false; }

  Value Read(RecordNumber record, size_t column) override {
    return Holds(record) ? records_[record - 1][column] : BlankValue(columns_[column]);
  }

  RecordNumber AppendBlank() override { return Append({}); }

  RecordNumber Append(std::span<const Value> fields) override {
    if (fields.size() > columns_.size())
      throw Error("{} values for {} fields", fields.size(), columns_.size());
    std::vector<Value> record;
    record.reserve(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
      record.push_back(i < fields.size() ? FitToColumn(fields[i], columns_[i]) : BlankValue(columns_[i]));
    }
    records_.push_back(std::move(record));
    return RecordCount();
  }

  void Replace(RecordNumber record, size_t column, const Value& value) override {
    if (!Holds(record)) throw Error("record {} is out of range", record);
    records_[record - 1][column] = FitToColumn(value, columns_[column]);
  }

 private:
  std::string path_;
  std::vector<Column> columns_;
  std::vector<std::vector<Value>> records_;
};

}  // namespace

std::shared_ptr<Cursor> CreateCursor(std::vector<Column> columns) {
  return std::make_shared<MemoryCursor>(std::move(columns));
}

}  // namespace norvex
