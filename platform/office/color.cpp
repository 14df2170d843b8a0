/*
 * Converts colors, whose lowest byte is red, to RRGGBB text and to and from the palette of 16:
 * 0x0000FF becomes "FF0000".
 */
#include "platform/office/color.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace norvex::office {
namespace {

// In the order of ColorIndex.
constexpr std::array<Color, 16> kIndexedColors = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0,
};

}  // namespace

std::string HexColor(Color color) {
  std::string hex;
  for (const int shift : {4, 0, 12, 8, 20, 16}) hex += "0123456789ABCDEF"[(color >> shift) & 15];
  return hex;
}

ColorIndex NearestColorIndex(Color color) {
  if (color < kBlack || color > kWhite) return ColorIndex::kBlack;
  // Compares colors as whole numbers, not by channel. The negated anchor settles a tie for the
  // larger: 0x000040 is 64 from both 0x000000 and 0x000080, and gets the latter.
  const auto distance = [color](Color anchor) { return std::pair(std::abs(anchor - color), -anchor); };
  const auto nearest = std::ranges::min_element(kIndexedColors, {}, distance) - kIndexedColors.begin();
  return static_cast<ColorIndex>(nearest + 1);
}

Color ColorOf(ColorIndex index) {
  return kIndexedColors[static_cast<size_t>(index) - 1];
}

}  // namespace norvex::office
