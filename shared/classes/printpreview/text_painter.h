#pragma once

#include <QRawFont>
#include <map>
#include <string_view>
#include <unordered_map>

#include "shared/classes/printpreview/medium.h"

namespace norvex {

class Face;
class Font;
class FontLibrary;

// Paints labels and fields glyph by glyph, where the engine measured them. Qt's own text layout would kern,
// hint and choose other faces, and so make a text wider or narrower than its field allows for.
class TextPainter {
 public:
  TextPainter(FontLibrary& fonts, Medium medium) : fonts_(fonts), medium_(medium) {}

  // Changes the painter's state.
  void Paint(QPainter& painter, const PlacedObject& text);

 private:
  struct SizedFace {
    QRawFont font;
    std::unordered_map<char32_t, quint32> glyphs;

    quint32 GlyphOf(char32_t character);
  };

  // Both start at the painter's origin, on the baseline.
  void PaintGlyphs(QPainter& painter, const Font& font, std::string_view line);
  static void PaintStrokes(QPainter& painter, const Font& font, const PlacedObject& text, double width);

  SizedFace& Find(const Face& face, double pixelSize);

  FontLibrary& fonts_;
  Medium medium_;
  std::map<std::pair<const Face*, double>, SizedFace> faces_;
};

}  // namespace norvex
