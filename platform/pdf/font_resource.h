#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/fonts/font_library.h"
#include "platform/pdf/document.h"

namespace norvex::pdf {

// One font object of a document, with the codes given out so far. An embedded one is a subset of a face with
// codes of two bytes. The other kind only names the report's font, and has codes of one byte: only that kind
// lets a reader find the glyphs in a font of its own.
class FontResource {
 public:
  FontResource(int number, const Typeface& typeface, const Face& face, bool isEmbedded)
      : number_(number), typeface_(typeface), face_(face), isEmbedded_(isEmbedded) {}

  int Id() const { return number_; }
  bool IsEmbedded() const { return isEmbedded_; }
  bool Serves(const Typeface& typeface, const Face& face, bool isEmbedded) const;

  // Nothing when the character is new and all codes are taken.
  std::optional<uint16_t> CodeOf(const Glyph& glyph);

  Object MakeObject(Document& document) const;

 private:
  std::optional<uint16_t> NewCode(const Glyph& glyph);
  Object MakeEmbedded(Document& document) const;
  Object MakeNamed(Document& document) const;
  Object Descriptor(const Object& name) const;
  std::string SubsetName() const;
  std::string GlyphMap() const;
  std::string UnicodeMap() const;

  int number_;
  const Typeface& typeface_;
  const Face& face_;
  bool isEmbedded_;
  std::map<uint16_t, Glyph> glyphs_;
  std::map<char32_t, uint16_t> codes_;
  int nextNamedCode_ = 0x80;
};

}  // namespace norvex::pdf
