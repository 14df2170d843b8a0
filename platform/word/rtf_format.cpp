#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <map>
#include <vector>

#include "platform/files/file.h"
#include "platform/text/utf8.h"
#include "platform/word/document.h"
#include "platform/word/formats.h"
#include "platform/word/hatch.h"
#include "platform/word/units.h"

namespace norvex::word {
namespace {

using office::RoundWithin;
using office::Shape;
using office::ShapeType;
using office::ToEmu;

// In the order of their enumerations.
constexpr int kShapeTypes[] = {1, 2, 20, 202, 75};
constexpr int kDashStyles[] = {0, 2, 6, 8, 10};
constexpr std::string_view kAlignments[] = {"ql", "qc", "qr"};

constexpr size_t kLongestNumber = 20;  // of a signed 64-bit integer
constexpr int kFreeform = 0;
constexpr int kWrapNone = 2;           // of the text inside a shape
constexpr int kGeometrySize = 21'600;  // a shape's side in the unit of its adjustments

int Opacity(double transparency) {
  constexpr int kOpaque = 65'536;
  return RoundWithin((1 - transparency) * kOpaque, 0, kOpaque);
}

// Numbers values in the order in which they first come, from 1.
template <typename T>
class Numbering {
 public:
  int NumberOf(const T& value) {
    const auto [entry, isNew] = numbers_.try_emplace(value, static_cast<int>(values_.size()) + 1);
    if (isNew) values_.push_back(value);
    return entry->second;
  }
  const std::vector<T>& Values() const { return values_; }

 private:
  std::map<T, int> numbers_;
  std::vector<T> values_;
};

// The tables of fonts and colours come first in the file but are known only at its end, so the pages wait in
// a scratch file beside it.
class RtfWriter : public DocumentWriter {
 public:
  RtfWriter(const Document& document, const std::string& path)
      : document_(document), pages_(path), file_(path) {}
  RtfWriter(const RtfWriter&) = delete;
  RtfWriter& operator=(const RtfWriter&) = delete;

  void WritePage(const office::Shapes& page) override { WriteSection(page); }

  void Finish(const office::Shapes& lastPage) override {
    WriteSection(lastPage);
    Put(R"({\rtf1\ansi\ansicpg1252\uc1\deff0)");
    WriteFontTable();
    WriteColorTable();
    WritePageSetup();
    file_.Write(Markup());
    size_ = 0;
    pages_.CopyTo([this](std::string_view piece) { file_.Write(piece); });
    file_.Write("}\n");
    file_.Close();
  }

 private:
  void WriteFontTable() {
    Put(R"({\fonttbl{\f0\fswiss Arial;})");
    for (int number = 0; const std::string& name : fonts_.Values()) {
      Put(R"({\f)", ++number, R"(\fnil )");
      WriteText(name.substr(0, name.find(';')));
      Put(";}");
    }
    Put("}\n");
  }

  void WriteColorTable() {
    Put(R"({\colortbl;)");
    for (const office::Color color : colors_.Values())
      Put(R"(\red)", color & 255, R"(\green)", color >> 8 & 255, R"(\blue)", color >> 16 & 255, ';');
    Put("}\n");
  }

  void WritePageSetup() {
    const PageSetup& page = document_.pageSetup;
    Put(R"(\paperw)", ToTwips(page.pageWidth), R"(\paperh)", ToTwips(page.pageHeight));
    Put(R"(\margl)", ToTwips(page.margins.left), R"(\margr)", ToTwips(page.margins.right));
    Put(R"(\margt)", ToTwips(page.margins.top), R"(\margb)", ToTwips(page.margins.bottom));
    if (page.paperSize != kCustomPaper) Put(R"(\psz)", page.WindowsPaperCode());
    if (page.orientation == Orientation::kLandscape) Put(R"(\landscape)");
    Put(R"(\viewkind1)");  // the page layout, in which alone shapes show
  }

  void WriteSection(const office::Shapes& section) {
    if (sections_++ > 0) Put(R"(\sect)");
    Put(R"(\sectd\sbkpage)");
    if (document_.pageSetup.orientation == Orientation::kLandscape) Put(R"(\lndscpsxn)");
    Put("\\pard\\plain\n");
    for (const Shape* shape : section.BackToFront()) {
      if (shape->fill.Shows() && shape->fill.pattern) {
        WritePatternedShape(*shape);
      } else {
        WriteShape(*shape);
      }
    }
    Put(R"(\par)");
    Flush();
  }

  // The background, the lines of the pattern, and the outline over both.
  void WritePatternedShape(const Shape& shape) {
    Shape part = shape;
    part.fill.foreColor = shape.fill.backColor;
    part.line.visible = false;
    WriteShape(part);
    WriteHatch(shape);
    part.fill.visible = false;
    part.line = shape.line;
    if (part.line.Shows()) WriteShape(part);
  }

  void WriteShape(const Shape& shape) {
    StartShape(shape.frame, kShapeTypes[static_cast<int>(shape.type)]);
    if (shape.type == ShapeType::kRoundedRectangle)
      WriteProperty("adjustValue", RoundWithin(shape.adjustment * kGeometrySize, 0, kGeometrySize / 2));
    WriteFill(shape.fill);
    WriteLine(shape.line);
    if (!shape.hyperlink.empty()) WriteHyperlink(shape.hyperlink);
    if (shape.type == ShapeType::kPicture) WritePicture(*shape.picture, shape.crop);
    if (shape.type == ShapeType::kTextBox) WriteTextFrame(shape);
    EndShape();
  }

  void WriteHatch(const Shape& shape) {
    std::string points;
    std::string segments;
    const std::vector<Stroke> strokes = HatchOf(shape);
    if (strokes.empty()) return;
    for (const Stroke& stroke : strokes) {
      points += fmt::format(";({},{});({},{})", ToTwips(stroke.startX), ToTwips(stroke.startY),
                            ToTwips(stroke.endX), ToTwips(stroke.endY));
      segments += ";16384;1";  // move to a point, draw to the next
    }
    StartShape(shape.frame, kFreeform);
    WriteProperty("geoRight", ToTwips(shape.frame.width));
    WriteProperty("geoBottom", ToTwips(shape.frame.height));
    WriteProperty("shapePath", 4);
    WriteProperty("pVerticies", fmt::format("8;{}{}", 2 * strokes.size(), points));
    WriteProperty("pSegmentInfo", fmt::format("2;{}{};32768", 2 * strokes.size() + 1, segments));
    WriteFill({.visible = false});
    WriteLine(HatchLineOf(shape.fill));
    EndShape();
  }

  // Shapes are stacked in the order of the file. Given \shpz, LibreOffice puts the texts behind the boxes.
  void StartShape(const office::Frame& shapeFrame, int type) {
    const office::Frame frame = document_.pageSetup.OnPaper(shapeFrame);
    Put(R"({\shp{\*\shpinst\shpleft)", ToTwips(frame.left), R"(\shptop)", ToTwips(frame.top));
    Put(R"(\shpright)", ToTwips(frame.left + frame.width));
    Put(R"(\shpbottom)", ToTwips(frame.top + frame.height),
        R"(\shpfhdr0\shpbxpage\shpbypage\shpwr3\shpfblwtxt0)");
    WriteProperty("shapeType", type);
  }

  void EndShape() {
    Put("}}\n");
    Flush();
  }

  void WriteFill(const office::FillFormat& fill) {
    WriteProperty("fFilled", fill.Shows() ? 1 : 0);
    if (!fill.Shows()) return;
    WriteProperty("fillColor", fill.foreColor);
    if (fill.transparency > 0) WriteProperty("fillOpacity", Opacity(fill.transparency));
  }

  void WriteLine(const office::LineFormat& line) {
    WriteProperty("fLine", line.Shows() ? 1 : 0);
    if (!line.Shows()) return;
    WriteProperty("lineColor", line.color);
    WriteProperty("lineWidth", ToEmu(line.weight));
    WriteProperty("lineDashing", kDashStyles[static_cast<int>(line.dashStyle) - 1]);
    if (line.transparency > 0) WriteProperty("lineOpacity", Opacity(line.transparency));
  }

  // A link target holds no character that RTF would have to escape.
  void WriteHyperlink(const std::string& target) {
    WriteProperty("pihlShape", fmt::format(R"({{\*\hl{{\hlfr {0}}}{{\hlsrc {0}}}}})", target));
    WriteProperty("fIsButton", 1);
  }

  void WritePicture(const office::Picture& picture, const office::Crop& crop) {
    constexpr int kTwipsPerPixel = 15;
    constexpr size_t kBytesPerLine = 64;
    const PictureInfo& info = picture.info;
    const int width = info.width * kTwipsPerPixel;
    const int height = info.height * kTwipsPerPixel;
    Put(R"({\sp{\sn pib}{\sv {\pict\picw)", info.width, R"(\pich)", info.height, R"(\picwgoal)", width,
        R"(\pichgoal)", height);
    // In twips of the picture's own size.
    if (!crop.IsEmpty())
      Put(R"(\piccropr)", std::lround(crop.right * width), R"(\piccropb)", std::lround(crop.bottom * height));
    Put('\\', info.format == PictureFormat::kJpeg ? "jpeg" : "png", "blip");
    for (size_t count = 0; const unsigned char byte : picture.bytes) {
      if (count++ % kBytesPerLine == 0) Put('\n');
      for (const int digit : {byte >> 4, byte & 15}) Put("0123456789abcdef"[digit]);
    }
    Put("}}}");
  }

  // LibreOffice wraps a text box whatever its properties say, so a line that must not wrap gets negative
  // indents.
  void WriteTextFrame(const Shape& box) {
    const office::TextFrame& textFrame = box.textFrame;
    const std::string& link = box.hyperlink;
    WriteProperty("dxTextLeft", ToEmu(textFrame.margins.left));
    WriteProperty("dyTextTop", ToEmu(textFrame.margins.top));
    WriteProperty("dxTextRight", ToEmu(textFrame.margins.right));
    WriteProperty("dyTextBottom", ToEmu(textFrame.margins.bottom));
    if (!textFrame.wordWrap) WriteProperty("WrapText", kWrapNone);
    // A negative line spacing is exact.
    Put(R"({\shptxt\pard\plain\)", kAlignments[static_cast<int>(textFrame.alignment)], R"(\sl)",
        -ToTwips(textFrame.lineHeight), R"(\slmult0)");
    const office::Margins overhang = textFrame.Overhang(box.frame.width);
    if (overhang.left > 0 || overhang.right > 0)
      Put(R"(\li)", -ToTwips(overhang.left), R"(\ri)", -ToTwips(overhang.right));
    WriteFont(textFrame.font);
    for (const std::string_view line : textFrame.Lines()) {
      Put(' ');
      if (!link.empty()) Put(R"({\field{\*\fldinst HYPERLINK ")", link, R"("}{\fldrslt )");
      WriteText(line);
      if (!link.empty()) Put("}}");
      Put(R"(\par)");
    }
    Put('}');
  }

  void WriteFont(const office::Font& font) {
    Put(R"(\f)", fonts_.NumberOf(font.name), R"(\fs)", ToHalfPoints(font.size), R"(\cf)",
        colors_.NumberOf(font.color));
    if (font.bold) Put(R"(\b)");
    if (font.italic) Put(R"(\i)");
    if (font.underline) Put(R"(\ul)");
    if (font.strikethrough) Put(R"(\strike)");
  }

  void WriteText(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
      const char32_t character = NextCharacter(text, offset);
      if (character >= 0x7F) {
        WriteUnicode(character);
      } else if (character >= ' ' || character == '\t') {
        if (character == '\\' || character == '{' || character == '}') Put('\\');
        Put(static_cast<char>(character));
      }
    }
  }

  // As signed UTF-16, each unit followed by a question mark for readers without Unicode.
  void WriteUnicode(char32_t character) {
    if (character > 0xFFFF) {
      WriteUnicode(0xD800 + ((character - 0x10000) >> 10));
      WriteUnicode(0xDC00 + (character & 0x3FF));
    } else {
      Put(R"(\u)", static_cast<int16_t>(character), '?');
    }
  }

  void WriteProperty(std::string_view name, const auto& value) {
    Put(R"({\sp{\sn )", name, R"(}{\sv )", value, "}}");
  }

  // Appends markup as it is and numbers in decimal digits, straight onto the page in one step: every shape
  // comes through here many times.
  void Put(const auto&... pieces) {
    char* end = Room((MostCharacters(pieces) + ...));
    ((end = Copy(end, pieces)), ...);
    size_ = static_cast<size_t>(end - out_.data());
  }

  char* Room(size_t count) {
    if (out_.size() - size_ < count) out_.resize(std::max(2 * out_.size(), size_ + count));
    return out_.data() + size_;
  }

  std::string_view Markup() const { return {out_.data(), size_}; }

  template <size_t kSize>  // a literal, whose length is known without counting
  static size_t MostCharacters(const char (&)[kSize]) {
    return kSize - 1;
  }
  static size_t MostCharacters(std::string_view text) { return text.size(); }
  static size_t MostCharacters(char) { return 1; }
  static size_t MostCharacters(std::integral auto) { return kLongestNumber; }

  template <size_t kSize>
  static char* Copy(char* out, const char (&markup)[kSize]) {
    return std::copy_n(markup, kSize - 1, out);
  }
  static char* Copy(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }
  static char* Copy(char* out, char character) {
    *out = character;
    return out + 1;
  }
  static char* Copy(char* out, std::integral auto number) {
    return std::to_chars(out, out + kLongestNumber, number).ptr;
  }

  void Flush() {
    pages_.Write(Markup());
    size_ = 0;
  }

  const Document& document_;
  ScratchFile pages_;  // first, so that its failure leaves no file
  OutputFile file_;
  std::string out_;  // the first size_ characters are the markup that waits, and the rest is room
  size_t size_ = 0;
  int sections_ = 0;
  Numbering<std::string> fonts_;
  Numbering<office::Color> colors_;
};

}  // namespace

std::unique_ptr<DocumentWriter> StartRtf(const Document& document, const std::string& path) {
  return std::make_unique<RtfWriter>(document, path);
}

}  // namespace norvex::word
