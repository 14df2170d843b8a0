#pragma once

#include <string>

#include "platform/fonts/font_library.h"

namespace norvex::pdf {

// The name by which any reader finds the glyph in a font of its own; empty when there is none.
std::string StandardName(const Glyph& glyph);

}  // namespace norvex::pdf
