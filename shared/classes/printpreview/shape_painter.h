// Lines and boxes of the preview table. Both functions change the painter's state.
#pragma once

#include "shared/classes/printpreview/medium.h"

namespace norvex {

void PaintLine(QPainter& painter, const PlacedObject& line, Medium medium);
void PaintBox(QPainter& painter, const PlacedObject& box, Medium medium);

}  // namespace norvex
