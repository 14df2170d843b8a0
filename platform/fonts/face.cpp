/*
 * Opens one font file through FreeType and describes it in numbers that don't depend on a size.
 * The constructor does the reading that can fail and works out the metrics once, dividing font
 * units by the units per em. The later methods ask the open FreeType face each time. GlyphName and
 * Advance take a glyph index, so a character goes through GlyphIndex before it can be named or
 * measured.
 */
#include "platform/fonts/face.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftfntfmt.h>
#include <freetype/tttables.h>

#include <algorithm>

#include "platform/text/error.h"

namespace norvex {
namespace {

// Windows symbol fonts keep the glyph of byte n at this code point plus n.
constexpr char32_t kSymbolArea = 0xF000;

// For a face that does not say where its strokes go: about where common faces put them.
constexpr double kFallbackUnderline = -0.1;
constexpr double kFallbackStrikeOut = 0.25;
constexpr double kFallbackThickness = 0.05;

struct Stroke {
  double middle;
  double thickness;
};

// FreeType gives the middle of the underline already.
Stroke UnderlineOf(FT_Face face) {
  // A double, so that the divisions keep their fractions: -200 of 2000 units gives -0.1, where
  // integers would give 0.
  const double em = face->units_per_EM;
  if (face->underline_thickness <= 0) return {kFallbackUnderline, kFallbackThickness};
  return {face->underline_position / em, face->underline_thickness / em};
}

// The OS/2 table gives the top of the strike-out.
Stroke StrikeOutOf(FT_Face face, const TT_OS2* os2, double fallbackThickness) {
  const double em = face->units_per_EM;
  if (!os2 || os2->yStrikeoutPosition <= 0 || os2->yStrikeoutSize <= 0)
    return {kFallbackStrikeOut, fallbackThickness};
  // Half the thickness below the top is the middle: a top of 530 and a size of 100 in 2000 units
  // give (530 - 50) / 2000 = 0.24.
  return {(os2->yStrikeoutPosition - os2->yStrikeoutSize / 2.0) / em, os2->yStrikeoutSize / em};
}

FaceMetrics MetricsOf(FT_Face face) {
  const double em = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Windows takes the character height from the OS/2 table, and as leading what the line spacing leaves over.
  const bool hasWindowsMetrics = os2 && os2->usWinAscent > 0;
  const double ascent = hasWindowsMetrics ? os2->usWinAscent : face->ascender;
  // usWinDescent counts downwards as a positive number, while FreeType's descender is already
  // negative, so only the first changes its sign.
  const double descent = hasWindowsMetrics ? -os2->usWinDescent : face->descender;
  const Stroke underline = UnderlineOf(face);
  const Stroke strikeOut = StrikeOutOf(face, os2, underline.thickness);
  // An ascent of 1854, a descent of -434 and a height of 2355 leave 2355 - 2288 = 67 units of
  // leading. A smaller height gives 0, not a negative leading.
  return {
      .ascent = ascent / em,
      .descent = descent / em,
      .leading = std::max(0.0, face->height - (ascent - descent)) / em,
      .capHeight = (os2 && os2->sCapHeight > 0 ? os2->sCapHeight : ascent) / em,
      .underlinePosition = underline.middle,
      .underlineThickness = underline.thickness,
      .strikePosition = strikeOut.middle,
      .strikeThickness = strikeOut.thickness,
      .left = face->bbox.xMin / em,
      .bottom = face->bbox.yMin / em,
      .right = face->bbox.xMax / em,
      .top = face->bbox.yMax / em,
  };
}

}  // namespace

Face::Face(FaceFile file) : file_(std::move(file)) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw Error("cannot start FreeType");
  library_.reset(library);

  FT_Face face = nullptr;
  if (FT_New_Face(library, file_.path.c_str(), file_.index, &face) == 0) face_.reset(face);
  // A face without outlines that scale can have 0 units per em, by which every metric would be
  // divided.
  if (!face_ || face->units_per_EM == 0) throw Error("{}: cannot read the font", file_.path);
  if (!face->charmap) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
  metrics_ = MetricsOf(face);
}

// FT_Done_FreeType also frees the faces of its library, so the face must be closed first. Members
// are destroyed in reverse order, hence library_ is declared before face_.
void Face::Close::operator()(FT_Library library) const {
  FT_Done_FreeType(library);
}
void Face::Close::operator()(FT_Face face) const {
  FT_Done_Face(face);
}

std::string Face::Family() const {
  return face_->family_name ? face_->family_name : "";
}

std::string Face::PostScriptName() const {
  const char* name = FT_Get_Postscript_Name(face_.get());
  return name ? name : Family();
}

FontStyle Face::Style() const {
  return {.bold = (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0,
          .italic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
}

bool Face::IsFixedPitch() const {
  return FT_IS_FIXED_WIDTH(face_);
}

bool Face::HasTrueTypeOutlines() const {
  return std::string_view(FT_Get_Font_Format(face_.get())) == "TrueType";
}

// In a symbol face, 'A' (0x41) that isn't found directly is tried again at 0xF041.
uint32_t Face::GlyphIndex(char32_t character) const {
  const uint32_t index = FT_Get_Char_Index(face_.get(), character);
  const bool isSymbolFace = face_->charmap && face_->charmap->encoding == FT_ENCODING_MS_SYMBOL;
  return index == 0 && isSymbolFace ? FT_Get_Char_Index(face_.get(), kSymbolArea + character) : index;
}

std::string Face::GlyphName(uint32_t glyphIndex) const {
  char name[64] = "";
  FT_Get_Glyph_Name(face_.get(), glyphIndex, name, sizeof name);
  return name;
}

// FT_LOAD_NO_SCALE answers in font units, so no size has to be set on the face first.
double Face::Advance(uint32_t glyphIndex) const {
  FT_Fixed advance = 0;
  FT_Get_Advance(face_.get(), glyphIndex, FT_LOAD_NO_SCALE, &advance);
  return static_cast<double>(advance) / face_->units_per_EM;
}

}  // namespace norvex
