/*
 * Numbers the different looks of cells while the sheets are written, then writes the tables to
 * which those numbers point. A look is itself made of the numbers of its font, fill and number
 * format, so equal looks fall together. For fonts, fills and cell formats the place in the list is
 * the number, so the fixed entries written first must match the number at which the table starts.
 */
#include "platform/excel/styles_xml.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace norvex::excel {
namespace {

using office::XmlStream;

// Its digits are kDigitPixels wide with and without hinting, so that every program makes the columns as wide
// as we reckon.
const office::Font kStandardFont{.name = "Arial", .size = 9.5};

// In the order of office::Alignment, whose value picks the word.
constexpr std::string_view kAlignments[] = {"left", "center", "right"};

// Whether Excel would make a formula or a number of the text when a user edits its cell.
bool LooksLikeInput(std::string_view text) {
  // Zero means that the first character is one of these: "-5" and "=A1" match, "A1" does not, nor
  // does an empty text, which gives npos.
  return text.find_first_of("=+-@0123456789") == 0;
}

void WriteColor(XmlStream& xml, std::string_view element, office::Color color) {
  xml.Open(element).Set("rgb", "FF" + office::HexColor(color)).Close();
}

void WriteFont(XmlStream& xml, const office::Font& font) {
  constexpr size_t kLongestName = 31;
  xml.Open("font");
  if (font.bold) xml.Empty("b");
  if (font.italic) xml.Empty("i");
  if (font.strikethrough) xml.Empty("strike");
  if (font.underline) xml.Empty("u");
  xml.Open("sz").Set("val", std::clamp(font.size, 1.0, 409.0)).Close();
  WriteColor(xml, "color", font.color);
  // An empty name becomes the standard font's, and a long one is cut to 31 characters.
  xml.Open("name").Set("val",
                       Characters(font.name.empty() ? kStandardFont.name : font.name, 0, kLongestName));
  xml.Close(2);
}

}  // namespace

int Styles::NumberOf(const Cell& cell) {
  const CellFormat& format = cell.format;
  const auto* text = std::get_if<std::string>(&cell.value);
  // Two cells of the same format can still get different numbers, as the text itself decides on
  // wrapping and on the quote prefix.
  return styles_.NumberOf({
      .font = fonts_.NumberOf(format.font),
      .fill = fills_.NumberOf(format.interior),
      .numberFormat = format.numberFormat.empty() ? 0 : numberFormats_.NumberOf(format.numberFormat),
      .alignment = format.alignment,
      .severalLines = text && text->find('\n') != std::string::npos,
      .quotePrefix = text && LooksLikeInput(*text),
  });
}

void Styles::Write(XmlStream& xml) const {
  xml.Open("styleSheet").Set("xmlns", kSpreadsheetNamespace);
  WriteNumberFormats(xml);
  WriteFonts(xml);
  WriteFills(xml);
  xml.Raw(R"(<borders><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
          R"(<cellStyleXfs><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)");
  WriteCellFormats(xml);
  xml.Raw(R"(<cellStyles><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)").Close();
}

void Styles::WriteNumberFormats(XmlStream& xml) const {
  if (numberFormats_.values.empty()) return;
  xml.Open("numFmts");
  // The ids are written out here, counted from the same start as in NumberOf(), so the first code
  // gets 164.
  for (int number = numberFormats_.first; const std::string& code : numberFormats_.values)
    xml.Open("numFmt").Set("numFmtId", number++).Set("formatCode", code).Close();
  xml.Close();
}

void Styles::WriteFonts(XmlStream& xml) const {
  xml.Open("fonts");
  // Takes number 0, to which the Normal style points; the cells' fonts follow from 1.
  WriteFont(xml, kStandardFont);
  for (const office::Font& font : fonts_.values) WriteFont(xml, font);
  xml.Close();
}

void Styles::WriteFills(XmlStream& xml) const {
  // The first two fills are reserved, so these take 0 and 1, and the cells' colors start at 2.
  xml.Open("fills").Raw(
      R"(<fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)");
  for (const office::Color color : fills_.values) {
    xml.Open("fill").Open("patternFill").Set("patternType", "solid");
    // In a solid pattern the foreground color fills the cell.
    WriteColor(xml, "fgColor", color);
    xml.Close(2);
  }
  xml.Close();
}

void Styles::WriteCellFormats(XmlStream& xml) const {
  // Number 0 is the look of cells that name none.
  xml.Open("cellXfs").Raw(R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)");
  for (const Style& style : styles_.values) {
    xml.Open("xf").Set("numFmtId", style.numberFormat).Set("fontId", style.font).Set("fillId", style.fill);
    xml.Set("borderId", 0).Set("xfId", 0).Set("quotePrefix", style.quotePrefix);
    for (const char* applied : {"applyNumberFormat", "applyFont", "applyFill", "applyAlignment"})
      xml.Set(applied, true);
    xml.Open("alignment").Set("horizontal", kAlignments[static_cast<int>(style.alignment)]);
    // Line feeds show only with wrapping. Without shrinking, a tight text is cut and a tight number is
    // "####".
    xml.Set("vertical", "top").Set(style.severalLines ? "wrapText" : "shrinkToFit", true).Close(2);
  }
  xml.Close();
}

}  // namespace norvex::excel
