#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/column.h"
#include "platform/table/value.h"

namespace norvex {

using RecordNumber = int64_t;  // from 1

// Numbered records of typed fields, with no position or order of their own: a file or a cursor.
class Table {
 public:
  virtual ~Table() = default;

  virtual const std::string& Path() const = 0;  // empty for a cursor
  virtual int CodePageNumber() const = 0;       // 1252 when unmarked
  virtual const std::vector<Column>& Columns() const = 0;
  virtual RecordNumber RecordCount() const = 0;
  virtual bool IsDeleted(RecordNumber record) = 0;

  // Character fields keep their padding; General, blob and varbinary fields are Binary. A record number
  // outside the table reads the blank value of the column's type.
  virtual Value Read(RecordNumber record, size_t column) = 0;

  // Starts reading a record that will be read soon, where that is cheap.
  virtual void Prefetch(RecordNumber /*record*/) const {}

  // The structural index file, when the table has one.
  virtual std::optional<std::string> IndexPath() const { return std::nullopt; }

  bool Holds(RecordNumber record) const { return record >= 1 && record <= RecordCount(); }

  // Finds a name in any letter case.
  std::optional<size_t> FindColumn(std::string_view name) const;
};

// Opens a table file of any extension (DBF, FRX, DBC, ...) with its memo file, for reading only.
std::shared_ptr<Table> OpenTable(std::string_view path);

// A temporary table in memory: the only kind that can be changed. Values are fitted to their columns.
class Cursor : public Table {
 public:
  virtual RecordNumber AppendBlank() = 0;
  virtual RecordNumber Append(std::span<const Value> fields) = 0;  // fields left out at the end are blank
  // The same, taking the values rather than copying them.
  virtual RecordNumber MoveIn(std::vector<Value> fields) { return Append(fields); }
  // Makes room for that many records in all, so that a long result is not moved while it grows.
  virtual void Reserve(RecordNumber /*records*/) {}
  virtual void Replace(RecordNumber record, size_t column, const Value& value) = 0;
};

std::shared_ptr<Cursor> CreateCursor(std::vector<Column> columns);

}  // namespace norvex
