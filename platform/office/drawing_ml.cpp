/*
 * Turns the fields of a shape into DrawingML through an XmlStream that the caller owns. A host
 * writes its own surrounding markup and calls the public functions for the parts within it; each
 * closes what it opens, so the stream is left at the depth it had. No state is kept between calls,
 * and the order of the calls is the order of the elements in the output. Lengths go through
 * ToEmu(), which relies on RoundWithin() to hold them in range.
 */
#include "platform/office/drawing_ml.h"

#include <cmath>
#include <string>

namespace norvex::office {
namespace {

constexpr int kWhole = 100'000;  // fractions are thousandths of a percent
// In the unit of ToEmu(): 20,116,800 / 12,700 is 1,584 points.
constexpr int kWidestLine = 20'116'800;

struct TypeNames {
  std::string_view label;
  std::string_view geometry;
};

// In the order of their enumerations.
constexpr TypeNames kTypes[] = {{"Rectangle ", "rect"},
                                {"Rounded Rectangle ", "roundRect"},
                                {"Line ", "line"},
                                {"Text Box ", "rect"},
                                {"Picture ", "rect"}};
// This list and the next follow enumerations that begin at 1, so the index is the value less 1:
// kDash is 3 and finds "dash" at index 2.
constexpr std::string_view kDashStyles[] = {"solid", "sysDot", "dash", "dashDot", "lgDashDotDot"};
constexpr std::string_view kPatterns[] = {"horz", "vert", "wdDnDiag", "wdUpDiag", "lgGrid", "openDmnd"};

const TypeNames& NamesOf(const Shape& shape) {
  return kTypes[static_cast<int>(shape.type)];
}

void WriteColor(XmlStream& xml, std::string_view element, Color color, double transparency) {
  xml.Open(element).Open("a:srgbClr").Set("val", HexColor(color));
  // A transparency of 0.25 becomes an alpha of 75000; an opaque colour gets no alpha element.
  if (transparency > 0)
    xml.Open("a:alpha").Set("val", RoundWithin((1 - transparency) * kWhole, 0, kWhole)).Close();
  xml.Close(2);
}

void WriteGeometry(XmlStream& xml, const Shape& shape, std::string_view geometry) {
  const Frame& frame = shape.frame;
  xml.Open("a:xfrm").Open("a:off").Set("x", ToEmu(frame.left)).Set("y", ToEmu(frame.top)).Close();
  xml.Open("a:ext").Set("cx", ToEmu(frame.width)).Set("cy", ToEmu(frame.height)).Close(2);
  xml.Open("a:prstGeom").Set("prst", geometry).Open("a:avLst");
  if (shape.type == ShapeType::kRoundedRectangle) {
    // An adjustment of 0.2 gives "val 20000", while 0.7 is held at 50000, the same cap of one half
    // that Shape::CornerRadius() applies.
    const int radius = RoundWithin(shape.adjustment * kWhole, 0, kWhole / 2);
    xml.Open("a:gd").Set("name", "adj").Set("fmla", "val " + std::to_string(radius)).Close();
  }
  xml.Close(2);
}

void WriteFill(XmlStream& xml, const FillFormat& fill) {
  if (!fill.Shows()) {
    xml.Empty("a:noFill");
  } else if (!fill.pattern) {
    WriteSolidFill(xml, fill.foreColor, fill.transparency);
  } else {
    xml.Open("a:pattFill").Set("prst", kPatterns[static_cast<int>(*fill.pattern) - 1]);
    WriteColor(xml, "a:fgClr", fill.foreColor, fill.transparency);
    WriteColor(xml, "a:bgClr", fill.backColor, fill.transparency);
    xml.Close();
  }
}

void WriteLine(XmlStream& xml, const LineFormat& line) {
  xml.Open("a:ln");
  if (line.Shows()) {
    // The width must be set before the first child is opened, since an attribute can only go into
    // a start tag that has not ended. The default weight of 0.75 points gives 9525.
    xml.Set("w", RoundWithin(ToEmu(line.weight), 0, kWidestLine));
    WriteSolidFill(xml, line.color, line.transparency);
    xml.Open("a:prstDash").Set("val", kDashStyles[static_cast<int>(line.dashStyle) - 1]).Close();
    xml.Empty("a:miter");
  } else {
    xml.Empty("a:noFill");
  }
  xml.Close();
}

}  // namespace

int RoundWithin(double value, int lowest, int highest) {
  // NaN fails both comparisons and so comes out as `lowest`. lround() sees only values strictly
  // between the limits, so its result fits an int.
  if (value >= highest) return highest;
  return value > lowest ? static_cast<int>(std::lround(value)) : lowest;
}

int ToEmu(double points) {
  constexpr int kPerPoint = 12'700;
  // Keeps the result within an int: lengths stop growing at about 78,740 points either way, while
  // 7.2 points give 91,440.
  constexpr int kLimit = 1'000'000'000;
  return RoundWithin(points * kPerPoint, -kLimit, kLimit);
}

void WriteIdentity(XmlStream& xml, std::string_view element, const Shape& shape, int id,
                   Relationships& relationships) {
  xml.Open(element).Set("id", id).Set("name", std::string(NamesOf(shape).label) + std::to_string(id));
  if (!shape.hyperlink.empty())
    xml.Open("a:hlinkClick").Set("r:id", relationships.AddHyperlink(shape.hyperlink)).Close();
  xml.Close();
}

void WriteShapeProperties(XmlStream& xml, std::string_view element, const Shape& shape,
                          std::string_view geometry) {
  xml.Open(element);
  WriteGeometry(xml, shape, geometry.empty() ? NamesOf(shape).geometry : geometry);
  WriteFill(xml, shape.fill);
  WriteLine(xml, shape.line);
  xml.Close();
}

void WritePictureFill(XmlStream& xml, std::string_view element, const Crop& crop, std::string_view id) {
  xml.Open(element).Open("a:blip").Set("r:embed", id).Close();
  if (!crop.IsEmpty()) {
    // In thousandths of a percent.
    constexpr double kWhole = 100000;
    // The crop cuts only at the right and the bottom, so the other two sides are not written. A
    // quarter cut off gives 25000.
    xml.Open("a:srcRect").Set("r", std::lround(crop.right * kWhole));
    xml.Set("b", std::lround(crop.bottom * kWhole)).Close();
  }
  xml.Raw("<a:stretch><a:fillRect/></a:stretch>").Close();
}

void WriteBodyProperties(XmlStream& xml, std::string_view element, const TextFrame& textFrame) {
  const Margins& margins = textFrame.margins;
  xml.Open(element).Set("wrap", textFrame.wordWrap ? "square" : "none");
  xml.Set("lIns", ToEmu(margins.left)).Set("tIns", ToEmu(margins.top));
  xml.Set("rIns", ToEmu(margins.right)).Set("bIns", ToEmu(margins.bottom));
  xml.Empty("a:noAutofit").Close();
}

void WriteSolidFill(XmlStream& xml, Color color, double transparency) {
  WriteColor(xml, "a:solidFill", color, transparency);
}

}  // namespace norvex::office
