/*
 * Turns a font name and style into a face of this host, and characters into glyphs with widths. A
 * typeface picks its main face when it is built, then resolves each character on first use and
 * keeps the glyph. A font only multiplies those fractions by its pixel size. Typefaces and fonts
 * sit in maps whose entries don't move, and the references handed out rely on that.
 */
#include "platform/fonts/font_library.h"

#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

bool IsLineBreak(char32_t character) {
  return character == '\n' || character == '\r';
}
bool IsControl(char32_t character) {
  return character < ' ' || (character >= 0x7F && character < 0xA0);
}

}  // namespace

Typeface::Typeface(HostFonts& host, std::string_view name, FontStyle style)
    : host_(host), name_(name), style_(style) {
  const StandIn standIn = StandInFor(Trim(name));
  kind_ = standIn.kind;
  symbols_ = standIn.symbols;
  // Equal widths give the same layout, and symbols turned into Unicode can be searched and copied.
  const bool standInIsAsGood = standIn.hasEqualWidths || IsSymbolic();
  if (!standInIsAsGood) face_ = host.FindFamily(Trim(name), style);
  if (!face_) face_ = host.FindFamily(standIn.family, style);
  if (!face_) face_ = host.FindFamily(Trim(name), style);
  if (!face_) {
    face_ = host.FindFamily(LiberationFamily(kind_), style);
    missingStandIn_ = standIn.family;
  }
  if (!face_) throw Error("no font to stand in for \"{}\": install {}", name, LiberationFamily(kind_));
}

const Glyph& Typeface::LookUp(char32_t character) const {
  Glyph& glyph = character < common_.size() ? common_[character] : others_[character];
  // A null face marks a slot that is still unresolved. Resolve always sets one, even for a
  // character that no face has, so the search is not repeated.
  if (!glyph.face) glyph = Resolve(character);
  return glyph;
}

Glyph Typeface::Resolve(char32_t character) const {
  if (IsLineBreak(character)) return {face_, face_->GlyphIndex(' '), character, 0};
  const char32_t shown = IsControl(character) ? ' ' : FromSymbolSet(symbols_, character);
  const Face* face = face_->GlyphIndex(shown) != 0 ? face_ : host_.FindWithCharacter(shown, style_);
  if (!face) face = face_;
  const uint32_t index = face->GlyphIndex(shown);
  return {face, index, shown, face->Advance(index)};
}

// Adds up single advances, without kerning. At 12 points pixels_ is 16, so advances that sum to
// 2.5 make 40 pixels.
double Font::Width(std::string_view text) const {
  double width = 0;
  for (size_t offset = 0; offset < text.size();)
    width += typeface_.GlyphOf(NextCharacter(text, offset)).advance;
  return width * pixels_;
}

double Font::Ascent() const {
  return typeface_.MainFace().Metrics().ascent * pixels_;
}

double Font::LineHeight() const {
  const FaceMetrics& metrics = typeface_.MainFace().Metrics();
  // The descent is negative, so subtracting it adds its depth.
  return (metrics.ascent - metrics.descent + metrics.leading) * pixels_;
}

bool FontLibrary::IsInstalled(std::string_view name) {
  return IsKnownFont(name) || host_->HasFamilyBeginningWith(name);
}

const Typeface& FontLibrary::FindTypeface(std::string_view name, FontStyle style) {
  return typefaces_.try_emplace({std::string(name), style.bold, style.italic}, *host_, name, style)
      .first->second;
}

const Font& FontLibrary::Find(std::string_view name, double points, FontStyle style) {
  const Typeface& typeface = FindTypeface(name, style);
  // The typeface's address can serve as a key because its map entry stays where it is.
  return fonts_.try_emplace({&typeface, points}, typeface, points).first->second;
}

}  // namespace norvex
