/*
 * Gives the characters of a text their codes in one PDF font, and at the end describes that font
 * to the reader. CodeOf fills two maps, codes_ by character and glyphs_ by code, and MakeObject
 * derives the widths, encoding, font subset and Unicode map from glyphs_. So MakeObject belongs
 * after all text has been encoded, and needs at least one code. An embedded font carries its own
 * glyphs under two-byte codes; a named one has one-byte codes and leaves it to the reader to find
 * the font.
 */
#include "platform/pdf/font_resource.h"

#include <algorithm>

#include "platform/pdf/glyph_names.h"
#include "platform/pdf/subset.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex::pdf {
namespace {

// Bits of /Flags. A font is either symbolic or nonsymbolic, never both.
enum FontFlag { kFixedPitch = 1, kSerif = 2, kSymbolic = 4, kNonSymbolic = 32, kItalic = 64 };

// Lengths in a font object are thousandths of the font size.
constexpr double kGlyphUnits = 1000;

// A CMap allows no more than 100 mappings in one block.
constexpr size_t kMostMappingsInBlock = 100;

constexpr std::string_view kUnicodeMapFrame =
    "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
    "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
    "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
    "1 begincodespacerange {} endcodespacerange\n"
    "{}endcmap CMapName currentdict /CMap defineresource pop end end\n";

// Characters from 0x10000 need a surrogate pair. 0xD7C0 is 0xD800 less 0x40, which takes off the
// 0x10000 in the same step: 0x1F600 gives D83D and DE00.
std::string Utf16Hex(uint32_t character) {
  if (character < 0x10000) return fmt::format("{:04X}", character);
  return fmt::format("{:04X}{:04X}", 0xD7C0 + (character >> 10), 0xDC00 + (character & 0x3FF));
}

// Without blanks, and without what qpdf would not escape.
std::string PlainName(std::string name) {
  std::erase_if(name, [](unsigned char character) { return character <= ' ' || character == '#'; });
  return name;
}

// As in "/TimesNewRoman,BoldItalic".
std::string WindowsName(const Typeface& typeface) {
  const auto [bold, italic] = typeface.Style();
  std::string name = PlainName(typeface.Name());
  if (name.empty()) name = PlainName(typeface.MainFace().Family());
  return fmt::format("/{}{}{}{}", name, bold || italic ? "," : "", bold ? "Bold" : "",
                     italic ? "Italic" : "");
}

}  // namespace

// An embedded font is matched by its face alone. A named one is found by its name, so typefaces
// with different names need their own resources even when they share a face.
bool FontResource::Serves(const Typeface& typeface, const Face& face, bool isEmbedded) const {
  if (isEmbedded != isEmbedded_ || &face != &face_) return false;
  return isEmbedded || EqualsIgnoringCase(WindowsName(typeface), WindowsName(typeface_));
}

std::optional<uint16_t> FontResource::CodeOf(const Glyph& glyph) {
  if (const auto known = codes_.find(glyph.character); known != codes_.end()) return known->second;
  const std::optional<uint16_t> code = NewCode(glyph);
  if (code) {
    codes_.emplace(glyph.character, *code);
    // Where the code is the glyph's index, two characters can share one; the first then stays in
    // the map.
    glyphs_.emplace(*code, glyph);
  }
  return code;
}

std::optional<uint16_t> FontResource::NewCode(const Glyph& glyph) {
  if (!isEmbedded_) {
    if (glyph.character < 0x80) return glyph.character;
    if (nextNamedCode_ > 0xFF) return std::nullopt;
    // Codes are given without gaps, because the list of names in MakeNamed has no codes of its own
    // after the first.
    return nextNamedCode_++;
  }
  // Only TrueType outlines can have a map from codes to glyphs. With it every character has a code of its
  // own and can be copied, even if it shares a glyph or has none.
  if (!face_.HasTrueTypeOutlines()) return glyph.index;
  // Codes run from 1 to 0xFFFF. The size gives the next one, since CodeOf adds an entry for each
  // code.
  if (glyphs_.size() >= 0xFFFF) return std::nullopt;
  return glyphs_.size() + 1;
}

Object FontResource::MakeObject(Document& document) const {
  Object font = isEmbedded_ ? MakeEmbedded(document) : MakeNamed(document);
  font.replaceKey("/Type", Name("/Font"));
  font.replaceKey("/ToUnicode", document.CompressedStream(UnicodeMap()));
  return font;
}

Object FontResource::MakeEmbedded(Document& document) const {
  std::vector<uint32_t> indexes;
  Object widths = Object::newArray();
  for (const auto& [code, glyph] : glyphs_) {
    indexes.push_back(glyph.index);
    widths.appendItem(Object::newInteger(code));
    // Each code is followed by an array of widths, here of one: code 5 with an advance of 0.5
    // gives 5 [ 500 ].
    widths.appendItem(Numbers({glyph.advance * kGlyphUnits}));
  }
  // GlyphMap and the codes of other outlines use the face's own glyph indexes, so the subset has
  // to keep that numbering.
  const std::string program = SubsetOf(face_, indexes);
  const Object name = Name(SubsetName());
  Object file = document.CompressedStream(program);
  // The handles share their objects, so the keys added below still reach the descriptor and the
  // program, which are written only later.
  Object descriptor = document.Indirect(Descriptor(name));
  Object glyphFont = Dictionary({
      {"/Type", Name("/Font")},
      {"/BaseFont", name},
      {"/CIDSystemInfo", Object::parse("<</Registry (Adobe) /Ordering (Identity) /Supplement 0>>")},
      {"/FontDescriptor", descriptor},
      {"/W", widths},
  });
  if (face_.HasTrueTypeOutlines()) {
    // The length before packing; /Length, that of the packed bytes, is set when the stream is
    // written.
    file.getDict().replaceKey("/Length1", Object::newInteger(std::ssize(program)));
    descriptor.replaceKey("/FontFile2", file);
    glyphFont.replaceKey("/Subtype", Name("/CIDFontType2"));
    glyphFont.replaceKey("/CIDToGIDMap", document.CompressedStream(GlyphMap()));
  } else {
    file.getDict().replaceKey("/Subtype", Name("/OpenType"));
    descriptor.replaceKey("/FontFile3", file);
    glyphFont.replaceKey("/Subtype", Name("/CIDFontType0"));
  }
  return Dictionary({
      {"/Subtype", Name("/Type0")},
      {"/BaseFont", name},
      {"/Encoding", Name("/Identity-H")},
      {"/DescendantFonts", Object::newArray({document.Indirect(glyphFont)})},
  });
}

Object FontResource::MakeNamed(Document& document) const {
  const int first = glyphs_.begin()->first;
  const int last = glyphs_.rbegin()->first;
  // One width for each code from first to last, 0 where a code is unused: codes 0x41 and 0x43 give
  // three widths, the second 0.
  std::vector<Object> widths(last - first + 1, Object::newInteger(0));
  // Names after this number belong to 0x80, 0x81 and so on. The map is walked in order of code,
  // which keeps them in step.
  std::vector<Object> differences{Object::newInteger(0x80)};
  for (const auto& [code, glyph] : glyphs_) {
    widths[code - first] = Number(glyph.advance * kGlyphUnits);
    if (code >= 0x80) differences.push_back(Name("/" + StandardName(glyph)));
  }
  const Object name = Name(WindowsName(typeface_));
  const Object base = Name("/WinAnsiEncoding");
  return Dictionary({
      {"/Subtype", Name("/TrueType")},
      {"/BaseFont", name},
      {"/FirstChar", Object::newInteger(first)},
      {"/LastChar", Object::newInteger(last)},
      {"/Widths", Object::newArray(widths)},
      {"/Encoding",
       last < 0x80 ? base
                   : Dictionary({{"/BaseEncoding", base}, {"/Differences", Object::newArray(differences)}})},
      {"/FontDescriptor", document.Indirect(Descriptor(name))},
  });
}

Object FontResource::Descriptor(const Object& name) const {
  const FaceMetrics& metrics = face_.Metrics();
  // For a named font the style asked for counts, as the reader supplies the glyphs.
  const FontStyle style = isEmbedded_ ? face_.Style() : typeface_.Style();
  // An embedded serif face in italics gets 4 + 2 + 64 = 70.
  const int flags = (isEmbedded_ ? kSymbolic : kNonSymbolic) | (face_.IsFixedPitch() ? kFixedPitch : 0) |
                    (typeface_.Kind() == FontKind::kSerif ? kSerif : 0) | (style.italic ? kItalic : 0);
  return Dictionary({
      {"/Type", Name("/FontDescriptor")},
      {"/FontName", name},
      {"/Flags", Object::newInteger(flags)},
      {"/FontBBox", Numbers({metrics.left * kGlyphUnits, metrics.bottom * kGlyphUnits,
                             metrics.right * kGlyphUnits, metrics.top * kGlyphUnits})},
      {"/Ascent", Number(metrics.ascent * kGlyphUnits)},
      {"/Descent", Number(metrics.descent * kGlyphUnits)},
      {"/CapHeight", Number(metrics.capHeight * kGlyphUnits)},
      {"/ItalicAngle", Object::newInteger(style.italic ? -12 : 0)},
      {"/FontWeight", Object::newInteger(style.bold ? 700 : 400)},
      {"/StemV", Object::newInteger(style.bold ? 140 : 80)},
  });
}

// Six capitals tell different subsets of a face apart, also when documents are merged.
std::string FontResource::SubsetName() const {
  // The number sets apart two resources with the same glyph map. The letters are digits to base
  // 26, lowest first: a sum of 27 gives BBAAAA.
  size_t hash = std::hash<std::string>()(GlyphMap()) + number_;
  std::string tag;
  for (; tag.size() < 6; hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return fmt::format("/{}+{}", tag, PlainName(face_.PostScriptName()));
}

// Two bytes for each code.
std::string FontResource::GlyphMap() const {
  // High byte first, and codes without a glyph stay 0. Glyph 0x0124 at code 3 puts 01 in byte 6
  // and 24 in byte 7.
  std::string map(2 * (glyphs_.rbegin()->first + size_t{1}), '\0');
  for (const auto& [code, glyph] : glyphs_) {
    map[2 * code] = static_cast<char>(glyph.index >> 8);
    map[2 * code + 1] = static_cast<char>(glyph.index);
  }
  return map;
}

std::string FontResource::UnicodeMap() const {
  std::string blocks;
  size_t done = 0;
  for (const auto& [code, glyph] : glyphs_) {
    // A block states its count before its mappings, so 250 glyphs open blocks of 100, 100 and 50.
    if (done % kMostMappingsInBlock == 0) {
      blocks += fmt::format("{} beginbfchar\n", std::min(kMostMappingsInBlock, glyphs_.size() - done));
    }
    // The width of the code must match the code space below: 0x41 is written as 0041 when embedded
    // and as 41 when named.
    blocks += fmt::format("<{:0{}X}> <{}>\n", code, isEmbedded_ ? 4 : 2, Utf16Hex(glyph.character));
    if (++done % kMostMappingsInBlock == 0 || done == glyphs_.size()) blocks += "endbfchar\n";
  }
  return fmt::format(kUnicodeMapFrame, isEmbedded_ ? "<0000> <FFFF>" : "<00> <FF>", blocks);
}

}  // namespace norvex::pdf
