/*
 * Turns a sheet's shapes into anchors, from back to front, because a later one lies over an
 * earlier one. An anchor names the cells under two corners of the shape, found through the sheet's
 * axes, so column widths and row heights must be final by then. Pictures are referred to by way of
 * the relationships, and text is written for text boxes alone.
 */
#include "platform/excel/drawing_xml.h"

#include <algorithm>

#include "platform/office/drawing_ml.h"

namespace norvex::excel {
namespace {

using office::Relationships;
using office::Shape;
using office::XmlStream;

// Indexed by the value of office::Alignment, so the order must follow its enumerators.
constexpr std::string_view kAlignments[] = {"l", "ctr", "r"};

// The limits are in points, the result in hundredths: a size of 9.5 gives 950.
int Hundredths(double points, int lowest, int highest) {
  return office::RoundWithin(points * 100, lowest * 100, highest * 100);
}

void WriteAnchorPart(XmlStream& xml, std::string_view indexElement, std::string_view offsetElement,
                     const Axis& axis, double position) {
  position = std::clamp(position, 0.0, kFarthest);
  // This is also the index in the file, which counts from 0. With columns of 48 points, position
  // 60 lies in column 2, so 1 and an offset of 12 points are written.
  const int before = axis.IndexAt(position) - 1;
  xml.Open(indexElement).Text(std::to_string(before)).Close();
  xml.Open(offsetElement).Text(std::to_string(office::ToEmu(position - axis.End(before)))).Close();
}

// Corners are given by the cells under them, so shapes and cells agree at any zoom and on any printer.
void WriteCorner(XmlStream& xml, std::string_view element, const Sheet& sheet, double x, double y) {
  xml.Open(element);
  WriteAnchorPart(xml, "xdr:col", "xdr:colOff", sheet.Columns(), x);
  WriteAnchorPart(xml, "xdr:row", "xdr:rowOff", sheet.Rows(), y);
  xml.Close();
}

void WriteFont(XmlStream& xml, std::string_view element, const office::Font& font) {
  xml.Open(element).Set("sz", Hundredths(font.size, 1, 4000));
  if (font.bold) xml.Set("b", true);
  if (font.italic) xml.Set("i", true);
  if (font.underline) xml.Set("u", "sng");
  if (font.strikethrough) xml.Set("strike", "sngStrike");
  office::WriteSolidFill(xml, font.color);
  for (const char* script : {"a:latin", "a:cs"}) xml.Open(script).Set("typeface", font.name).Close();
  xml.Close();
}

void WriteParagraph(XmlStream& xml, const office::TextFrame& frame, std::string_view line) {
  xml.Open("a:p").Open("a:pPr").Set("algn", kAlignments[static_cast<int>(frame.alignment)]);
  // Without a line height the element is left out, and the font decides the spacing.
  if (frame.lineHeight > 0)
    xml.Open("a:lnSpc").Open("a:spcPts").Set("val", Hundredths(frame.lineHeight, 0, 1584)).Close(2);
  xml.Close();
  if (line.empty()) {
    // With no run to carry the font, the end of the paragraph holds it, so an empty line keeps the
    // height of its font.
    WriteFont(xml, "a:endParaRPr", frame.font);
  } else {
    WriteFont(xml.Open("a:r"), "a:rPr", frame.font);
    xml.Open("a:t").Text(line).Close(2);
  }
  xml.Close();
}

void WriteText(XmlStream& xml, const office::TextFrame& frame) {
  office::WriteBodyProperties(xml.Open("xdr:txBody"), "a:bodyPr", frame);
  for (const std::string_view line : frame.Lines()) WriteParagraph(xml, frame, line);
  xml.Close();
}

void WritePicture(XmlStream& xml, Relationships& relationships, const Shape& shape, int id) {
  office::WriteIdentity(xml.Open("xdr:pic").Open("xdr:nvPicPr"), "xdr:cNvPr", shape, id, relationships);
  xml.Empty("xdr:cNvPicPr").Close();
  office::WritePictureFill(xml, "xdr:blipFill", shape.crop,
                           relationships.AddPicture("../media/", *shape.picture));
  office::WriteShapeProperties(xml, "xdr:spPr", shape);
  xml.Close();
}

void WriteShape(XmlStream& xml, Relationships& relationships, const Shape& shape, int id) {
  const bool isTextBox = shape.type == office::ShapeType::kTextBox;
  office::WriteIdentity(xml.Open("xdr:sp").Open("xdr:nvSpPr"), "xdr:cNvPr", shape, id, relationships);
  xml.Open("xdr:cNvSpPr").Set("txBox", isTextBox).Close(2);
  office::WriteShapeProperties(xml, "xdr:spPr", shape);
  if (isTextBox) WriteText(xml, shape.textFrame);
  xml.Close();
}

}  // namespace

void WriteDrawing(XmlStream& xml, Relationships& relationships, const Sheet& sheet) {
  xml.Open("xdr:wsDr")
      .Set("xmlns:xdr", "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing");
  xml.Set("xmlns:a", office::kDrawingNamespace).Set("xmlns:r", office::kRelationshipsNamespace);
  // The id is raised before use, so the first shape gets 2 and no number comes twice in a drawing.
  for (int id = 1; const Shape* shape : sheet.shapes.BackToFront()) {
    const auto& [left, top, width, height] = shape->frame;
    // Keeps the shape's place and size when a user changes the cells below it.
    xml.Open("xdr:twoCellAnchor").Set("editAs", "absolute");
    WriteCorner(xml, "xdr:from", sheet, left, top);
    WriteCorner(xml, "xdr:to", sheet, left + width, top + height);
    (shape->picture ? WritePicture : WriteShape)(xml, relationships, *shape, ++id);
    xml.Empty("xdr:clientData").Close();
  }
  xml.Close();
}

}  // namespace norvex::excel
