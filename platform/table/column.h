#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvex {

enum class FieldType : char {
  kCharacter = 'C',
  kNumeric = 'N',
  kFloat = 'F',
  kDate = 'D',
  kDateTime = 'T',
  kLogical = 'L',
  kMemo = 'M',
  kGeneral = 'G',
  kInteger = 'I',
  kCurrency = 'Y',
  kDouble = 'B',
  kVarchar = 'V',
  kVarbinary = 'Q',
  kBlob = 'W',
};

struct Column {
  std::string name;  // in upper case; the long name when the table's database has one
  FieldType type = FieldType::kCharacter;
  int width = 0;  // may be left 0 for a type of fixed width when a table is created
  int decimals = 0;
  bool nullable = false;
  bool binary = false;  // no code-page translation
};

// "ID:I NAME:C30 PRICE:N9.2 NOTES:M BORN:D?", where a question mark makes a column nullable.
std::vector<Column> ParseColumns(std::string_view description);

}  // namespace norvex
