#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "platform/office/shape.h"

namespace norvex::excel {

inline constexpr size_t kLongestCellText = 32'767;

// "A" for 1, "AA" for 27, "XFD" for 16384.
std::string GetColumnName(int column);

// A block of cells, the last column and row included. Both are counted from 1.
struct Range {
  int firstColumn = 1;
  int firstRow = 1;
  int lastColumn = 1;
  int lastRow = 1;

  bool operator==(const Range&) const = default;

  bool IsSingleCell() const { return firstColumn == lastColumn && firstRow == lastRow; }
  bool Overlaps(const Range& other) const {
    return firstColumn <= other.lastColumn && other.firstColumn <= lastColumn && firstRow <= other.lastRow &&
           other.firstRow <= lastRow;
  }

  std::string FirstCellName() const;  // "B2"
  std::string Name() const;           // "B2:D3"
};

// A cell has a solid interior and shows its value at its top.
struct CellFormat {
  office::Font font;
  office::Color interior = office::kWhite;
  office::Alignment alignment = office::Alignment::kLeft;
  std::string numberFormat;  // empty for General

  auto operator<=>(const CellFormat&) const = default;
};

// A merged range and what it holds.
struct Cell {
  std::variant<std::string, double> value;  // a text stays a text, whatever it looks like
  CellFormat format;
  std::string hyperlink;  // from office::LinkTarget(); empty for none
};

}  // namespace norvex::excel
