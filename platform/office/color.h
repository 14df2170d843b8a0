#pragma once

#include <string>

namespace norvex::office {

// Red + 256 x green + 65536 x blue.
using Color = int;
inline constexpr Color kBlack = 0;
inline constexpr Color kWhite = 0xFFFFFF;

// "RRGGBB".
std::string HexColor(Color color);

// The sixteen colours that text could have before version 9.
enum class ColorIndex {
  kBlack = 1,
  kBlue,
  kTurquoise,
  kBrightGreen,
  kPink,
  kRed,
  kYellow,
  kWhite,
  kDarkBlue,
  kTeal,
  kGreen,
  kViolet,
  kDarkRed,
  kDarkYellow,
  kGray50,
  kGray25,
};

// The nearest as one integer, not channel by channel; the greater of two as near. Black for what is no
// colour.
ColorIndex NearestColorIndex(Color color);
Color ColorOf(ColorIndex index);

}  // namespace norvex::office
