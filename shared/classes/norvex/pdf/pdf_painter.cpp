/*
 * Draws one report object at a time through the PDF library: the object's type picks the routine,
 * which sets pen, font and colours on the library and then draws. The routine's answer decides
 * whether a web link is laid over the frame. Fonts and pictures are added to the document once and
 * found again in the painter's maps, so a painter belongs to one document. Picture files that fail
 * to load and characters that cannot be shown become warnings, and drawing goes on.
 */
#include "shared/classes/norvex/pdf/pdf_painter.h"

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/picture_area.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex {
namespace {

constexpr double kTextScale = 0.910;
constexpr double kLargestRadius = 20;

// The library takes each channel from 0 to 1, so 51 becomes 0.2.
pdf::Rgb ToRgb(Color color, Color fallback) {
  color = ColorOr(color, fallback);
  constexpr double kStep = 1.0 / 255;
  return {RedOf(color) * kStep, GreenOf(color) * kStep, BlueOf(color) * kStep};
}

pdf::TextAlign GetAlignment(Alignment alignment) {
  if (alignment == cnALIGN_RIGHT) return pdf::TextAlign::kRight;
  return alignment == cnALIGN_CENTER ? pdf::TextAlign::kCenter : pdf::TextAlign::kLeft;
}

// Points on, points off.
std::pair<double, double> GetPenPattern(PenPattern pattern) {
  switch (pattern) {
    case cnREPORT_PEN_PATTERN_DOTTED: return {2, 2};
    // All three share one pattern, so the dots of a dash-dot line are not drawn.
    case cnREPORT_PEN_PATTERN_DASHED:
    case cnREPORT_PEN_PATTERN_DASH_DOT:
    case cnREPORT_PEN_PATTERN_DASH_DOT_DOT: return {10, 4};
    // An unbroken line. SetPen passes this pair on too, so that the dashes of an earlier shape do
    // not carry over.
    default: return {0, 0};
  }
}

// The radius of the corners.
double GetRectangleType(int curvature) {
  // A curvature of 16 gives a radius of 8; one of 60 gives 20, not 30.
  return std::min(curvature / 2.0, kLargestRadius);
}

}  // namespace

// A font size of 10 is drawn at 9.1 points.
double PdfTextSize(int fontSize) {
  return fontSize * kTextScale;
}

void PDFPainter::Draw(const PlacedObject& object, const pdf::Rect& frame, double lineHeight) {
  const bool takesLink = DrawShown(object, frame, lineHeight);
  if (takesLink && !object.mHyperLink.empty()) library_.iSEDAddLinkToWeb(frame, object.mHyperLink);
}

bool PDFPainter::DrawShown(const PlacedObject& object, const pdf::Rect& frame, double lineHeight) {
  if (object.nObjectType == cnREPOBJ_IMAGE) return DrawPicture(object, frame);
  if (object.nObjectType == cnREPOBJ_BOX) return DrawBox(object, frame);
  if (object.nObjectType == cnREPOBJ_LINE) DrawLine(object, frame);
  if (object.IsText()) DrawText(object, frame, lineHeight);
  return object.IsText();
}

bool PDFPainter::DrawPicture(const PlacedObject& picture, const pdf::Rect& frame) {
  const int image = ImageOf(picture.mSource);
  // Answering false keeps a link from lying over a place where no picture was drawn.
  if (image == 0) return false;
  library_.iSEDSelectImage(image);
  const PictureArea box{frame.left, frame.top, frame.width, frame.height};
  const PictureArea area = PlacePicture(box, {library_.iSEDImageWidth(), library_.iSEDImageHeight()},
                                        cnPOINTS_PER_INCH, picture.nStretch);
  const pdf::Rect drawn{area.left, area.top, area.width, area.height};
  if (Overflows(area, box)) {
    library_.iSEDDrawClippedImage(drawn, frame);
  } else {
    library_.iSEDDrawImage(drawn);
  }
  return true;
}

// Hatchings are not drawn: such a box shows its outline only.
bool PDFPainter::DrawBox(const PlacedObject& box, const pdf::Rect& frame) {
  if (box.nFillStyle == cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR && box.nBorderWidth == 0) return false;
  SetPen(box);
  // In spite of its name, this is the style that fills the box with a solid colour.
  const bool isFilled = box.nFillStyle == cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR;
  if (isFilled) library_.iSEDSetFillColor(ToRgb(box.nFillColor, kWhite));

  // A stretching box comes after the texts inside it, so the lower layer is brought up to take it.
  if (box.lStretch) {
    library_.iSEDSelectLayer(2);
    library_.iSEDMoveLayer(2, 1);
  }
  library_.iSEDDrawRoundedBox(frame, GetRectangleType(box.nRectangleType),
                              isFilled ? pdf::Paint::kFillAndOutline : pdf::Paint::kOutline);
  // Undoes the swap, so that the next object finds the layers in the order in which this one found
  // them.
  if (box.lStretch) {
    library_.iSEDSelectLayer(1);
    library_.iSEDMoveLayer(1, 2);
  }
  return true;
}

void PDFPainter::DrawLine(const PlacedObject& line, const pdf::Rect& frame) {
  // Real reports leave such lines lying across their texts.
  if (line.nBorderStyle == cnREPORT_PEN_PATTERN_NONE) return;
  SetPen(line);
  // Only one extent counts: a vertical line ignores the frame's width, a horizontal one its
  // height.
  const pdf::Point end = line.lVertical ? pdf::Point{frame.left, frame.top + frame.height}
                                        : pdf::Point{frame.left + frame.width, frame.top};
  library_.iSEDDrawLine({frame.left, frame.top}, end);
}

void PDFPainter::DrawText(const PlacedObject& text, const pdf::Rect& frame, double lineHeight) {
  library_.iSEDSelectFont(FontOf(text));
  library_.iSEDSetTextColor(ToRgb(text.nDisabledForeColor, kBlack));
  library_.iSEDSetTextAlign(GetAlignment(text.nAlignment));
  library_.iSEDSetTextSize(textSize_(text.nFontSize));
  library_.iSEDSetTextStrokes(text.lFontUnderline, text.lFontStrikeThru);
  // A single line gets the whole frame. Otherwise each line gets a frame of its own, one line
  // height tall: from a top of 100 with a line height of 12, three lines start at 100, 112 and
  // 124, whatever the height of the text's frame.
  if (text.mSource.find('\n') == std::string::npos) return DrawTextLine(text, frame, text.mSource);

  pdf::Rect lineFrame{frame.left, frame.top, frame.width, lineHeight};
  for (const std::string_view line : Split(text.mSource, '\n')) {
    DrawTextLine(text, lineFrame, line);
    lineFrame.top += lineHeight;
  }
}

void PDFPainter::DrawTextLine(const PlacedObject& text, const pdf::Rect& frame, std::string_view line) {
  // The background has to come first, or it would cover the text.
  if (!text.lTransparent) {
    library_.iSEDSetFillColor(ToRgb(text.nDisabledBackColor, kWhite));
    library_.iSEDDrawBox(frame, pdf::Paint::kFill);
  }
  const pdf::DrawnText drawn = library_.iSEDDrawTextBox(frame, line);
  if (!drawn.isComplete) {
    diagnostics_.Warn(
        fmt::format("a text in {} has characters that no installed font can show", text.mFontName));
  }
  if (drawn.startsEmbedding) {
    diagnostics_.Warn(fmt::format(
        "font \"{}{}{}\" is embedded all the same, since readers would draw some of its characters "
        "at other widths",
        text.mFontName, text.lFontBold ? " Bold" : "", text.lFontItalic ? " Italic" : ""));
  }
}

void PDFPainter::SetPen(const PlacedObject& shape) {
  const auto [on, off] = GetPenPattern(shape.nBorderStyle);
  library_.iSEDSetLineDash(on, off);
  library_.iSEDSetLineWidth(shape.nBorderWidth);
  library_.iSEDSetLineColor(ToRgb(shape.nBorderColor, kBlack));
}

int PDFPainter::FontOf(const PlacedObject& text) {
  // The key compares the address of the name, not its letters. The name must therefore stay in
  // place while the painter lives, and equal names at two addresses count as two fonts.
  const FontKey key{text.mFontName.data(), text.lFontBold, text.lFontItalic};
  if (lastFont_ != 0 && key == lastFontKey_) return lastFont_;
  int& font = aUsedFonts[key];
  if (font == 0)
    font = library_.iSEDAddTrueTypeFont(text.mFontName, {text.lFontBold, text.lFontItalic}, embedsFonts_);
  lastFontKey_ = key;
  lastFont_ = font;
  return font;
}

// A file counts once however its name is spelt, but two files may differ in letter case only.
int PDFPainter::ImageOf(const std::string& path) {
  // The entry starts as 0 before the file is looked for, so a picture that is missing or fails to
  // load is not tried again, and a failure is reported once.
  const auto [entry, isNew] = aUsedImages.try_emplace(path, 0);
  const std::optional<std::string> file = isNew ? FindFile(path) : std::nullopt;
  if (!file) return entry->second;
  try {
    // If the file was found under another spelling, its number comes from the entry for that
    // spelling, so both share one image. The nested call may insert into the map, which leaves
    // `entry` valid.
    entry->second = *file == path ? library_.iSEDAddBMPImageFromFile(path) : ImageOf(*file);
  } catch (const Error& error) {
    diagnostics_.Warn(error.what());
  }
  return entry->second;
}

}  // namespace norvex
