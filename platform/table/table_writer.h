#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/column.h"
#include "platform/table/value.h"

namespace norvex {

// Field values by upper-case column name. A column that is not named is left blank.
using NamedFields = std::map<std::string, Value, std::less<>>;

// Writes a new table file, and its memo file when it needs one (FRT beside an FRX, DCT beside a DBC, else
// FPT).
class TableWriter {
 public:
  TableWriter(std::string_view path, std::vector<Column> columns, int codePage = 1252);
  ~TableWriter();

  // Throws for an unknown column and for a value of the wrong type. A memo takes a text or Binary.
  void Append(const NamedFields& fields, bool deleted = false);

  // The files are complete only once this has returned.
  void Close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace norvex
