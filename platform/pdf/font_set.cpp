/*
 * Turns text into the escaped bytes that a page shows, spread over as many font objects as its
 * characters need. Encode looks characters up in a cache, and one not met before goes through
 * NewCode, which picks a glyph and asks FontSet::Place for a code. Place tries the font objects
 * shared by the whole document and opens another when none can take the glyph. AddTo has to come
 * after the last Encode, because the objects are made from the codes given out until then.
 */
#include "platform/pdf/font_set.h"

#include <cstring>
#include <utility>

#include "platform/pdf/glyph_names.h"
#include "platform/pdf/standard_fonts.h"
#include "platform/text/error.h"
#include "platform/text/utf8.h"

namespace norvex::pdf {

TextFont::TextFont(FontSet& set, const Typeface& typeface, bool embed)
    : set_(set),
      typeface_(typeface),
      embed_(embed || typeface.IsSymbolic()),
      readersKnowIt_(IsStandardFont(typeface)) {
  const FontStyle wanted = typeface.Style();
  const FontStyle found = typeface.MainFace().Style();
  // A reader that draws with its own font has the bold or italic face already, so feigning is left
  // for faces taken from the host.
  if (embed_ || !readersKnowIt_)
    feigned_ = {.bold = wanted.bold && !found.bold, .italic = wanted.italic && !found.italic};
}

void TextFont::Encode(std::string_view text, EncodedText& encoded) {
  constexpr size_t kRoom = sizeof(Code::bytes);
  // A character takes at least one byte of text and at most four of codes, so 10 bytes of text
  // need room for 40. The buffer never shrinks, and the end of the last run tells how much of it
  // counts.
  if (encoded.codes.size() < kRoom * text.size()) encoded.codes.resize(kRoom * text.size());
  encoded.runs.clear();
  encoded.isComplete = true;
  const bool wasEmbeddedAnyway = isEmbeddedAnyway_;
  char* const codes = encoded.codes.data();
  size_t size = 0;
  double width = 0;
  int font = 0;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t character = NextCharacter(text, offset);
    if (character == '\n' || character == '\r') continue;
    Code& code = character < common_.size() ? common_[character] : others_[character];
    if (code.font == 0) code = NewCode(character);
    // A run ends where the font changes: two one-byte codes in font 1, then one two-byte code in
    // font 2, give the runs {1, 2} and {2, 4}.
    if (code.font != font && font != 0) encoded.runs.push_back({font, size});
    if (!code.hasGlyph) encoded.isComplete = false;
    std::memcpy(codes + size, code.bytes.data(), kRoom);
    size += code.size;
    width += code.advance;
    font = code.font;
  }
  if (font != 0) encoded.runs.push_back({font, size});
  encoded.width = width;
  encoded.startsEmbedding = isEmbeddedAnyway_ && !wasEmbeddedAnyway;
}

TextFont::Code TextFont::NewCode(char32_t character) {
  Glyph glyph = typeface_.GlyphOf(character);
  // Under a name that they do not know, readers would draw even Latin letters in some other face, at
  // widths that are not its own.
  const bool readerHasIt = readersKnowIt_ && glyph.face == &typeface_.MainFace() && glyph.index != 0 &&
                           (glyph.character < 0x80 || !StandardName(glyph).empty());
  // Text is placed at the widths that the document gives, and the glyph drawn there should fill its place.
  if (!embed_ && readerHasIt)
    glyph.advance = StandardAdvance(typeface_, glyph.character).value_or(glyph.advance);
  const auto [resource, number] = set_.Place(typeface_, glyph, embed_ || !readerHasIt);

  Code code{.hasGlyph = glyph.index != 0, .font = resource.Id(), .advance = glyph.advance};
  if (!embed_ && resource.IsEmbedded() && code.hasGlyph) isEmbeddedAnyway_ = true;
  // Escaping can double both bytes: code 0x0D28 becomes \r\( and fills all four places. A bare
  // carriage return would be read as a line feed.
  const auto append = [&code](char byte) {
    if (byte == '(' || byte == ')' || byte == '\\' || byte == '\r') code.bytes[code.size++] = '\\';
    code.bytes[code.size++] = byte == '\r' ? 'r' : byte;
  };
  if (resource.IsEmbedded()) append(static_cast<char>(number >> 8));
  append(static_cast<char>(number));
  return code;
}

int FontSet::Add(const Typeface& typeface, bool embed) {
  const auto [entry, isNew] = numbers_.try_emplace({&typeface, embed}, static_cast<int>(fonts_.size()) + 1);
  if (isNew) fonts_.push_back(std::make_unique<TextFont>(*this, typeface, embed));
  return entry->second;
}

TextFont& FontSet::Get(int font) {
  if (font < 1 || std::cmp_greater(font, fonts_.size())) throw Error("the PDF has no font {}", font);
  return *fonts_[font - 1];
}

std::pair<const FontResource&, uint16_t> FontSet::Place(const Typeface& typeface, const Glyph& glyph,
                                                        bool embed) {
  for (FontResource& resource : resources_) {
    if (!resource.Serves(typeface, *glyph.face, embed)) continue;
    if (const auto code = resource.CodeOf(glyph)) return {resource, *code};
  }
  // The fresh object has its codes free, so the second pass ends there. The deque keeps earlier
  // objects in place, and references to them stay good.
  resources_.emplace_back(static_cast<int>(resources_.size()) + 1, typeface, *glyph.face, embed);
  return Place(typeface, glyph, embed);
}

void FontSet::AddTo(Document& document) const {
  for (const FontResource& resource : resources_)
    document.AddFont(resource.Id(), resource.MakeObject(document));
}

}  // namespace norvex::pdf
