// What readers draw for a font that a document names without holding it: one of their standard fonts, or a
// face that they take for it.
#pragma once

#include <optional>

#include "platform/fonts/font_library.h"

namespace norvex::pdf {

// Whether the standard fonts are sure to hold the character. They hold no script but Latin.
bool StandardFontsHold(char32_t character);

// Readers draw the standard fonts for Arial and Times New Roman, which are as wide but for a few characters.
// For one of those, the width at which a reader draws it, as a fraction of the font size.
std::optional<double> StandardAdvance(const Typeface& typeface, char32_t character);

}  // namespace norvex::pdf
