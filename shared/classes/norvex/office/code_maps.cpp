/*
 * Translates report codes for alignment, pens and fills into office values, one switch for each. A
 * code without a case falls to the default: left alignment, a solid pen or no pattern.
 */
#include "shared/classes/norvex/office/code_maps.h"

namespace norvex {

office::Alignment GetAlignment(Alignment alignment) {
  switch (alignment) {
    case cnALIGN_RIGHT: return office::Alignment::kRight;
    case cnALIGN_CENTER: return office::Alignment::kCenter;
    default: return office::Alignment::kLeft;
  }
}

std::optional<office::DashStyle> GetPenPattern(PenPattern pattern) {
  using enum office::DashStyle;
  switch (pattern) {
    case cnREPORT_PEN_PATTERN_DASHED: return kDash;
    case cnREPORT_PEN_PATTERN_DOTTED: return kDot;
    case cnREPORT_PEN_PATTERN_DASH_DOT: return kDashDot;
    case cnREPORT_PEN_PATTERN_DASH_DOT_DOT: return kDashDotDot;
    case cnREPORT_PEN_PATTERN_NONE: return std::nullopt;
    default: return kSolid;
  }
}

// An empty result does not tell a solid fill from no fill, so a caller has to look at the fill
// style itself, as FillOf does before it chooses a plain colour or an invisible fill.
std::optional<office::Pattern> GetFillPattern(FillPattern pattern) {
  using enum office::Pattern;
  switch (pattern) {
    case cnREPORT_FILL_PATTERN_HORIZONTAL: return kHorizontal;
    case cnREPORT_FILL_PATTERN_VERTICAL: return kVertical;
    case cnREPORT_FILL_PATTERN_DOWNWARD_DIAGONAL: return kDownwardDiagonal;
    case cnREPORT_FILL_PATTERN_UPWARD_DIAGONAL: return kUpwardDiagonal;
    case cnREPORT_FILL_PATTERN_GRID: return kGrid;
    case cnREPORT_FILL_PATTERN_DIAMOND: return kDiamond;
    default: return std::nullopt;
  }
}

}  // namespace norvex
