#pragma once

#include <unordered_map>

#include "platform/word/page_setup.h"

namespace norvex {

class Font;
class FontLibrary;

// Word wraps a line that is wider than its text box, and hides the lines for which the box is too low.
class TextFitter {
 public:
  explicit TextFitter(FontLibrary& fonts) : fonts_(fonts) {}

  // Enlarges the box, if need be, until it shows each line of its text as one line. The text stays where it
  // is, unless it would leave the paper.
  void Fit(office::Shape& box, const word::PageSetup& page);

 private:
  double WidthNeeded(const office::Shape& box, const std::vector<std::string_view>& lines);
  const Font& FontOf(const office::Font& given);
  bool IsMeasuredExactly(const Font& font);

  FontLibrary& fonts_;
  std::unordered_map<const Font*, bool> measuredExactly_;
  // Boxes one after another mostly have the same font.
  office::Font lastGiven_;
  const Font* lastFont_ = nullptr;
};

}  // namespace norvex
