#pragma once

#include <vector>

#include "platform/office/shape.h"

namespace norvex::word {

// In points from the top left corner of a shape.
struct Stroke {
  double startX;
  double startY;
  double endX;
  double endY;
};

// The lines of a shape's fill pattern, cut off at its outline, for formats whose readers know no patterns.
// None when the shape shows no pattern.
std::vector<Stroke> HatchOf(const office::Shape& shape);
office::LineFormat HatchLineOf(const office::FillFormat& fill);

}  // namespace norvex::word
