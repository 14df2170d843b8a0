// The plain layout: cells are carved out of the sheet while the report runs.
#pragma once

#include <optional>

#include "platform/excel/sheet.h"
#include "shared/classes/norvex/engine/placed_object.h"

namespace norvex {

// Splits columns and rows at the field's edges and returns the range that covers it; nothing for a field less
// than a pixel in size. Earlier cells keep their places and sizes.
std::optional<excel::Range> AddCell(excel::Sheet& sheet, const PlacedObject& field);

}  // namespace norvex
