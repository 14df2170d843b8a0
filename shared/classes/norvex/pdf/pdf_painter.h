#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/pdf/quick_pdf.h"
#include "shared/classes/norvex/engine/diagnostics.h"
#include "shared/classes/norvex/engine/placed_object.h"

namespace norvex {

// The size in points at which a text is drawn, for the font size that it has in the report.
using TextSize = double (*)(int fontSize);

// What this writer's own documents draw: 0.910 of the report's size.
double PdfTextSize(int fontSize);

// Draws report objects on the current page of one document, whose pages have two layers.
class PDFPainter {
 public:
  PDFPainter(pdf::iSEDQuickPDF& library, bool embedsFonts, TextSize textSize, Diagnostics& diagnostics)
      : library_(library), embedsFonts_(embedsFonts), textSize_(textSize), diagnostics_(diagnostics) {}

  // The frame and the line height are points, and stand for the object's own.
  void Draw(const PlacedObject& object, const pdf::Rect& frame, double lineHeight);

 private:
  // These answer whether the object takes a link.
  bool DrawShown(const PlacedObject& object, const pdf::Rect& frame, double lineHeight);
  // By the report's sizing, cut at the frame.
  bool DrawPicture(const PlacedObject& picture, const pdf::Rect& frame);
  bool DrawBox(const PlacedObject& box, const pdf::Rect& frame);

  void DrawLine(const PlacedObject& line, const pdf::Rect& frame);
  void DrawText(const PlacedObject& text, const pdf::Rect& frame, double lineHeight);
  void DrawTextLine(const PlacedObject& text, const pdf::Rect& frame, std::string_view line);
  void SetPen(const PlacedObject& shape);
  int FontOf(const PlacedObject& text);
  int ImageOf(const std::string& path);

  pdf::iSEDQuickPDF& library_;
  bool embedsFonts_;
  TextSize textSize_;
  Diagnostics& diagnostics_;
  // A font's name lies in the report model, so its place there stands for it.
  using FontKey = std::tuple<const char*, bool, bool>;
  std::map<FontKey, int> aUsedFonts;
  // The last one looked up, which the next text mostly has too.
  FontKey lastFontKey_;
  int lastFont_ = 0;
  std::map<std::string, int> aUsedImages;  // 0 for a picture that cannot be drawn
};

}  // namespace norvex
