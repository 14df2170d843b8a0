#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/value.h"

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

// Nothing for a letter that names no type.
std::optional<FieldType> FieldTypeOf(char letter);

// The bytes that a field of this type always takes, or 0 when the column says.
int FixedWidth(FieldType type);

// Whether the values lie in the memo file.
bool IsMemoType(FieldType type);

// The columns of a new table, with names in upper case and fixed widths filled in. Throws for an impossible
// width and for a name that is used twice.
std::vector<Column> CompleteColumns(std::vector<Column> columns);

Value BlankValue(const Column& column);

// 10 to that power, as std::pow() gives it, at the cost of a lookup for the decimals of a field.
double PowerOfTen(int exponent);

// The value as the column holds it: a text padded or cut, a number rounded. Throws, naming the column, for a
// value of another type and for a null that the column does not allow.
Value FitToColumn(Value value, const Column& column);

}  // namespace norvex
