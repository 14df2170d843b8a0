// What the two cell layouts share. Both round the place of each border, never a size: Excel's rounding would
// add up, column by column and row by row, and the cells would drift away from the shapes.
#pragma once

#include <optional>

#include "platform/excel/sheet.h"
#include "shared/classes/norvex/engine/placed_object.h"

namespace norvex {

// An object's edges, each at the nearest place where a border between cells can lie.
struct CellEdges {
  explicit CellEdges(const PlacedObject& object);

  double left;
  double top;
  double right;
  double bottom;
};

// The cells between edges that are borders of the sheet. Nothing when the edges enclose none.
std::optional<excel::Range> RangeWithin(const excel::Sheet& sheet, const CellEdges& edges);

// Searches for the width in characters that makes the column `width` points wide, or as near as can be.
void AdjustWidth(excel::Sheet& sheet, int column, double width);

}  // namespace norvex
