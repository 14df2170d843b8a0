// The codes of a report, which the preview table holds too, as the values of an office shape.
#pragma once

#include <optional>

#include "platform/office/shape.h"
#include "shared/classes/norvex/engine/report_codes.h"

namespace norvex {

office::Alignment GetAlignment(Alignment alignment);

// Nothing for no pen.
std::optional<office::DashStyle> GetPenPattern(PenPattern pattern);

// Nothing for a solid fill and for no fill.
std::optional<office::Pattern> GetFillPattern(FillPattern pattern);

// The corner radius in hundredths of the shorter side; 0 for square corners.
constexpr double GetRectangleType(int curvature) {
  return curvature / 2.0;
}

}  // namespace norvex
