#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/fonts/face.h"

namespace norvex::pdf {

// A font file that holds only these glyphs of the face, under their own indexes.
std::string SubsetOf(const Face& face, std::span<const uint32_t> glyphIndexes);

}  // namespace norvex::pdf
