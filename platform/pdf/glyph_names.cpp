#include "platform/pdf/glyph_names.h"

#include "platform/pdf/standard_fonts.h"

namespace norvex::pdf {

std::string StandardName(const Glyph& glyph) {
  if (glyph.character == U'\u00A0') return "space";
  if (!StandardFontsHold(glyph.character)) return "";
  // Some readers leave a gap for a name that only spells the character's number, as "uni0162" does.
  std::string name = glyph.face->GlyphName(glyph.index);
  return name.find_first_of("0123456789._") == std::string::npos ? name : "";
}

}  // namespace norvex::pdf
