// One file that needs no other: each page is an inline drawing whose unit is the point.
#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/office/xml_stream.h"
#include "platform/text/markup.h"
#include "platform/text/strings.h"
#include "platform/word/document.h"
#include "platform/word/formats.h"
#include "platform/word/hatch.h"

namespace norvex::word {
namespace {

using office::Frame;
using office::Shape;
using office::ShapeType;

// Each drawing after the first starts a new printed page, and spaces within a text keep their
// number.
constexpr std::string_view kStyle =
    "body{margin:0}svg{display:block}svg+svg{break-before:page}text{white-space:pre;font-kerning:none}";

// In the order of their enumerations. Dashes count in line weights.
const std::vector<double> kDashes[] = {{}, {1, 1}, {4, 3}, {4, 3, 1, 3}, {8, 3, 1, 3, 1, 3}};
// Also the factor by which WriteText moves its x: 0, 1 or 2 halves of the inner width.
constexpr std::string_view kAnchors[] = {"start", "middle", "end"};

std::string Length(double points) {
  std::string text;
  AppendFixed(text, points, 3);
  return text;
}

std::string Paint(office::Color color) {
  return "#" + office::HexColor(color);
}

// Strokes count from the corner of their shape and the path from the corner of the paper, so the
// frame's corner is added. All of them share one path, each starting with its own move.
std::string PathOf(const std::vector<Stroke>& strokes, const Frame& frame) {
  std::string path;
  for (const Stroke& stroke : strokes) {
    path += fmt::format("M{} {}L{} {}", Length(frame.left + stroke.startX), Length(frame.top + stroke.startY),
                        Length(frame.left + stroke.endX), Length(frame.top + stroke.endY));
  }
  return path;
}

// Streams the markup into the file as pages come. The constructor writes the head and leaves the
// body open, each page adds one drawing to it, and Finish ends the markup before it closes the
// file.
class HtmlWriter : public DocumentWriter {
 public:
  HtmlWriter(const Document& document, const std::string& path)
      : document_(document), file_(path), xml_([this](std::string_view piece) { file_.Write(piece); }) {
    xml_.Raw("<!DOCTYPE html>\n").Open("html");
    WriteHead();
    xml_.Open("body");
  }
  // The function inside xml_ holds the address of this writer, so a copy would write into the file
  // of the first one.
  HtmlWriter(const HtmlWriter&) = delete;
  HtmlWriter& operator=(const HtmlWriter&) = delete;

  void WritePage(const office::Shapes& page) override { WriteSection(page); }

  void Finish(const office::Shapes& lastPage) override {
    WriteSection(lastPage);
    xml_.Finish();
    file_.Close();
  }

 private:
  void WriteHead() {
    const PageSetup& page = document_.pageSetup;
    xml_.Open("head").Raw(R"(<meta charset="utf-8"/>)").Open("title").Text(StemOf(file_.Path())).Close();
    xml_.Open("style").Raw(kStyle);
    // The paper has no margins of its own, because OnPaper has already added the document's
    // margins to each shape.
    xml_.Text(
        fmt::format("@page{{margin:0;size:{}pt {}pt}}", Length(page.pageWidth), Length(page.pageHeight)));
    xml_.Close(2);
  }

  void WriteSection(const office::Shapes& section) {
    const std::string width = Length(document_.pageSetup.pageWidth);
    const std::string height = Length(document_.pageSetup.pageHeight);
    xml_.Open("svg").Set("width", width + "pt").Set("height", height + "pt");
    // One unit of the drawing is thus one point: a page of 612 by 792 gets the box 0 0 612 792,
    // and all lengths below are written without a unit.
    xml_.Set("viewBox", fmt::format("0 0 {} {}", width, height));
    DefineNewPictures();
    for (const Shape* shape : section.BackToFront()) WriteShape(*shape);
    xml_.Close().Raw("\n");
  }

  // Each picture once, on the first page that is written after it came.
  void DefineNewPictures() {
    const auto& pictures = document_.Pictures().All();
    // The count lasts from page to page, so the list may only grow at its end. If three pictures
    // are defined and a fourth has come, the next page writes index 3 alone. Later pages can refer
    // to the earlier ones, since an id holds for the whole HTML document.
    for (; definedPictures_ < pictures.size(); ++definedPictures_) {
      const office::Picture& picture = pictures[definedPictures_];
      xml_.Open("symbol").Set("id", picture.fileName);
      // The image fills whatever size its user asks for, stretched if need be, so one definition
      // serves frames of any shape.
      xml_.Open("image").Set("width", "100%").Set("height", "100%").Set("preserveAspectRatio", "none");
      xml_.Set("href", fmt::format("data:{};base64,{}", picture.MediaType(), ToBase64(picture.bytes)))
          .Close(2);
    }
  }

  void WriteShape(const Shape& shape) {
    const Frame frame = document_.pageSetup.OnPaper(shape.frame);
    if (!shape.hyperlink.empty()) xml_.Open("a").Set("href", shape.hyperlink);
    if (shape.type == ShapeType::kLine) {
      // A line runs from the top left corner of its frame to the opposite one, as a single stroke.
      WriteStrokes({{0, 0, frame.width, frame.height}}, frame, shape.line);
    } else if (shape.type == ShapeType::kPicture) {
      WritePicture(shape, frame);
    } else {
      WriteRectangle(shape, frame);
      if (shape.type == ShapeType::kTextBox) WriteText(shape.textFrame, frame);
    }
    // Must test the same condition as the opening of the link, or the elements would no longer
    // nest.
    if (!shape.hyperlink.empty()) xml_.Close();
  }

  // A cropped picture is drawn whole in a viewport of its frame, which hides the rest.
  void WritePicture(const Shape& shape, const Frame& frame) {
    const std::string href = "#" + shape.picture->fileName;
    if (shape.crop.IsEmpty()) {
      OpenFramed("use", frame).Set("href", href).Close();
      return;
    }
    OpenFramed("svg", frame).Set("overflow", "hidden").Open("use");
    // The crop is a share of the whole picture, cut off at the right and the bottom. With a frame
    // 100 wide and a right crop of 0.2, the picture is drawn 125 wide and the last 25 are hidden.
    // It needs no x or y, as it starts at the corner of the viewport.
    xml_.Set("width", Length(frame.width / (1 - shape.crop.right)));
    xml_.Set("height", Length(frame.height / (1 - shape.crop.bottom))).Set("href", href).Close(2);
  }

  // What comes later lies on top: background, pattern, then outline, which covers the ends of the
  // pattern's strokes. A patterned fill paints its background in backColor and leaves foreColor to
  // the strokes. The outline is an element of its own, so it shows even without a fill.
  void WriteRectangle(const Shape& shape, const Frame& frame) {
    const office::FillFormat& fill = shape.fill;
    if (fill.Shows()) {
      OpenFramed("rect", frame).Set("rx", Length(shape.CornerRadius()));
      xml_.Set("fill", Paint(fill.pattern ? fill.backColor : fill.foreColor));
      xml_.Set("fill-opacity", 1 - fill.transparency).Close();
      WriteStrokes(HatchOf(shape), frame, HatchLineOf(fill));
    }
    if (shape.line.Shows()) {
      OpenFramed("rect", frame).Set("rx", Length(shape.CornerRadius()));
      CloseStroked(shape.line);
    }
  }

  void WriteStrokes(const std::vector<Stroke>& strokes, const Frame& frame, const office::LineFormat& line) {
    if (strokes.empty() || !line.Shows()) return;
    xml_.Open("path").Set("d", PathOf(strokes, frame));
    CloseStroked(line);
  }

  void WriteText(const office::TextFrame& textFrame, const Frame& frame) {
    constexpr double kUsualLineHeight = 1.15;
    constexpr double kBaseline = 0.8;  // of a line's height, as in Word
    const office::Margins& margins = textFrame.margins;
    const int alignment = static_cast<int>(textFrame.alignment);
    // With a frame at 100, a width of 200 and margins of 5, x is 105, 200 or 295 for left, centred
    // and right text, and the anchor of the same index makes the line grow from there.
    const double x = frame.left + margins.left + (frame.width - margins.left - margins.right) * alignment / 2;
    const double step =
        textFrame.lineHeight > 0 ? textFrame.lineHeight : textFrame.font.size * kUsualLineHeight;
    // SVG places text by its baseline. Without a set line height, a font of 10 gives a step of
    // 11.5 and a first baseline 9.2 below the top margin.
    double y = frame.top + margins.top + step * kBaseline;
    for (const std::string_view line : textFrame.Lines()) {
      xml_.Open("text").Set("x", Length(x)).Set("y", Length(y)).Set("text-anchor", kAnchors[alignment]);
      SetFont(textFrame.font);
      // Spaces at the end would count in the width, as the style keeps them, and shift centred and
      // right-aligned lines.
      xml_.Text(TrimRight(line)).Close();
      y += step;
    }
  }

  // Sets attributes only, so it must be called while the element is open and before its text.
  void SetFont(const office::Font& font) {
    xml_.Set("font-family", FamilyOf(font.name)).Set("font-size", font.size).Set("fill", Paint(font.color));
    if (font.bold) xml_.Set("font-weight", "bold");
    if (font.italic) xml_.Set("font-style", "italic");
    if (font.underline || font.strikethrough) {
      xml_.Set("text-decoration", fmt::format("{} {}", font.underline ? "underline" : "",
                                              font.strikethrough ? "line-through" : ""));
    }
  }

  // A report has few fonts and many texts.
  const std::string& FamilyOf(const std::string& fontName) {
    if (familyOf_ != fontName) {
      std::string name = fontName;
      // These characters could end or alter the quoted CSS name. The unsigned type keeps the bytes
      // of UTF-8 letters from counting as negative and being erased.
      std::erase_if(name, [](unsigned char c) { return c < ' ' || c == '\'' || c == '\\'; });
      family_ = "'" + name + "',sans-serif";
      familyOf_ = fontName;
    }
    return family_;
  }

  // Leaves the element open, so that the caller can add attributes and must close it.
  office::XmlStream& OpenFramed(std::string_view element, const Frame& frame) {
    xml_.Open(element).Set("x", Length(frame.left)).Set("y", Length(frame.top));
    return xml_.Set("width", Length(frame.width)).Set("height", Length(frame.height));
  }

  void CloseStroked(const office::LineFormat& line) {
    constexpr double kHairline = 0.25;
    // SVG draws nothing at a width of 0, so such a line gets the hairline. The dashes scale with
    // the raised weight: at a weight of 2, the pattern 4, 3 becomes 8, 6.
    const double weight = std::max(line.weight, kHairline);
    std::string dashes;
    for (const double dash : kDashes[static_cast<int>(line.dashStyle) - 1])
      dashes += Length(dash * weight) + " ";
    // Without "none", SVG would fill the shape in black.
    xml_.Set("fill", "none").Set("stroke", Paint(line.color)).Set("stroke-width", Length(weight));
    if (!dashes.empty()) xml_.Set("stroke-dasharray", dashes);
    xml_.Set("stroke-opacity", 1 - line.transparency).Close();
  }

  const Document& document_;
  // Declared before xml_, which writes into it, and so destroyed after it.
  OutputFile file_;
  office::XmlStream xml_;
  size_t definedPictures_ = 0;
  // Empty until the first font, so that even a font without a name gets its family made.
  std::optional<std::string> familyOf_;  // the font name that family_ was made of
  std::string family_;
};

}  // namespace

std::unique_ptr<DocumentWriter> StartHtml(const Document& document, const std::string& path) {
  return std::make_unique<HtmlWriter>(document, path);
}

}  // namespace norvex::word
