// What readers draw for a font that a document names without holding it: one of their standard fonts, or a
// face that they take for it.
#pragma once

#include <optional>

#include "platform/fonts/font_library.h"

namespace norvex::pdf {

// Whether the standard fonts are sure to hold the character. They hold no script but Latin.
bool StandardFontsHold(char32_t character);

// Whether readers take the font's name for that of a standard font, or of a face as wide, in any style. For
// any other name they draw a face of their own choosing at the document's widths, which has gaps between
// its letters or runs them together.
bool IsStandardFont(const Typeface& typeface);

// Readers draw the standard fonts for Arial and Times New Roman, which are as wide but for a few characters.
// For one of those, the width at which a reader draws it, as a fraction of the font size.
std::optional<double> StandardAdvance(const Typeface& typeface, char32_t character);

}  // namespace norvex::pdf
