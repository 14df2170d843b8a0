/*
 * Translates between points and the sheet's columns and rows: edges are snapped to pixels and
 * looked up as cell indexes, and a column's width is found by trial.
 */
#include "shared/classes/norvex/excel/sheet_grid.h"

namespace norvex {

CellEdges::CellEdges(const PlacedObject& object)
    : left(excel::SnapToPixel(object.nLeft)),
      top(excel::SnapToPixel(object.nTop)),
      right(excel::SnapToPixel(object.nLeft + object.nWidth)),
      bottom(excel::SnapToPixel(object.nTop + object.nHeight)) {}

std::optional<excel::Range> RangeWithin(const excel::Sheet& sheet, const CellEdges& edges) {
  // An edge on a border has the index of the cell that starts there, so the last cell is one less.
  const excel::Range range{.firstColumn = sheet.Columns().IndexAt(edges.left),
                           .firstRow = sheet.Rows().IndexAt(edges.top),
                           .lastColumn = sheet.Columns().IndexAt(edges.right) - 1,
                           .lastRow = sheet.Rows().IndexAt(edges.bottom) - 1};
  if (range.lastColumn < range.firstColumn || range.lastRow < range.firstRow) return std::nullopt;
  return range;
}

void AdjustWidth(excel::Sheet& sheet, int column, double width) {
  constexpr int kHalvings = 21;
  double lower = 0;
  double upper = excel::kWidestColumn;
  sheet.SetColumnWidth(column, upper / 2);
  // Each step halves the interval that holds the wanted width; the step limit ends the search when
  // no width matches exactly.
  for (int step = 0; step < kHalvings && sheet.Columns().Size(column) != width; ++step) {
    (sheet.Columns().Size(column) < width ? lower : upper) = sheet.ColumnWidth(column);
    sheet.SetColumnWidth(column, (lower + upper) / 2);
  }
}

}  // namespace norvex
