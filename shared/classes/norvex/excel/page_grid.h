// The full plain layout: a sheet's columns and rows follow the edges of its page's objects.
#pragma once

#include <span>

#include "shared/classes/norvex/excel/sheet_painter.h"

namespace norvex {

enum class PageSource { kReportRun, kPreview };

// Builds the grid on an untouched sheet, puts the texts into its cells and draws the other objects as shapes.
// Where texts overlap, a number has the first claim to its cell.
void DrawFullPlainPage(const SheetPainter& painter, std::span<const PlacedObject> objects, PageSource source);

}  // namespace norvex
