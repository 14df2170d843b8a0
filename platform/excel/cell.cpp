/*
 * Spells the names of cells and ranges from their numbers.
 */
#include "platform/excel/cell.h"

namespace norvex::excel {

std::string GetColumnName(int column) {
  constexpr int kLetters = 26;
  std::string name;
  // No letter stands for zero, hence the 1 taken off: 28 gives 'B' from 27 % 26, then 'A' from 27
  // / 26.
  for (; column > 0; column = (column - 1) / kLetters)
    name.insert(name.begin(), static_cast<char>('A' + (column - 1) % kLetters));
  return name;
}

std::string Range::FirstCellName() const {
  return GetColumnName(firstColumn) + std::to_string(firstRow);
}

std::string Range::Name() const {
  return FirstCellName() + ':' + GetColumnName(lastColumn) + std::to_string(lastRow);
}

}  // namespace norvex::excel
