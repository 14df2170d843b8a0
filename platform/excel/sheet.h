#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/excel/axis.h"
#include "platform/excel/cell.h"
#include "platform/office/shape.h"

namespace norvex::excel {

// Column widths count digits of the workbook's standard font, each this many pixels wide.
inline constexpr int kDigitPixels = 7;
inline constexpr double kWidestColumn = 255;

enum class Orientation { kPortrait = 1, kLandscape = 2 };

// A sheet prints as one page, scaled down if need be, with no margin but the left one.
struct PageSetup {
  std::optional<int> paperSize;  // a Windows paper code; without one the printer's paper
  Orientation orientation = Orientation::kPortrait;
  double leftMargin = 0;  // points
};

// A worksheet. Its shapes float freely: they stay where they are when columns and rows change.
class Sheet {
 public:
  struct MergedCell {
    Range range;
    Cell cell;
  };

  Sheet(std::string sheetName, office::ShapeResources& resources);

  const Axis& Columns() const { return columns_; }
  const Axis& Rows() const { return rows_; }

  // In characters. Like a row's height, it is rounded to whole pixels.
  double ColumnWidth(int column) const;
  void SetColumnWidth(int column, double characters);
  void SetRowHeight(int row, double points) { rows_.SetSize(row, points); }

  // The new column or row has no size. What lies beyond it moves on, and the ranges that include the one
  // before it grow to include it too.
  void InsertColumnAfter(int column);
  void InsertRowAfter(int row);

  bool IsFree(const Range& range) const;
  // Throws unless the range is free: Excel takes overlapping ranges for a damaged file.
  void Merge(const Range& range, Cell cell);
  const std::vector<MergedCell>& Cells() const { return cells_; }

  std::string name;
  PageSetup pageSetup;
  bool displayGridLines = true;
  office::Shapes shapes;

 private:
  Axis columns_;
  Axis rows_;
  std::vector<MergedCell> cells_;
  // The range IsFree() last found free, while no cell has moved or been added since: the caller merges
  // it next, and need not search the cells again.
  mutable std::optional<Range> lastFree_;
};

}  // namespace norvex::excel
