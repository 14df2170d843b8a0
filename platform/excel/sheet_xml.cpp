/*
 * Writes a worksheet in the order that the format prescribes: view and standard sizes, columns,
 * rows with their cells, merges, links, page setup and the drawing. Writing a cell asks the styles
 * for a number and may add to them, so the styles have to be written out after the sheets. Links
 * go into the sheet's relationships, and the sheet itself holds their ids.
 */
#include "platform/excel/sheet_xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace norvex::excel {
namespace {

using office::XmlStream;
using MergedCell = Sheet::MergedCell;

// The file counts a column's padding among its characters, in steps of 1/256.
double StoredWidth(double points) {
  // A column of 48 points has 64 pixels: 64 / 7 * 256 is 2340.57, cut to 2340 and stored as
  // 9.140625.
  return std::floor(points / kPointsPerPixel / kDigitPixels * 256) / 256;
}

void WriteViewAndStandardSizes(XmlStream& xml, const Sheet& sheet, bool active) {
  xml.Open("sheetViews").Open("sheetView").Set("showGridLines", sheet.displayGridLines);
  xml.Set("tabSelected", active).Set("workbookViewId", 0).Close(2);
  // Holds for the columns that WriteColumns() leaves out, those after the last sized one.
  xml.Open("sheetFormatPr").Set("defaultColWidth", StoredWidth(sheet.Columns().StandardSize()));
  xml.Set("defaultRowHeight", sheet.Rows().StandardSize()).Set("customHeight", true).Close();
}

void WriteColumns(XmlStream& xml, const Axis& columns) {
  if (columns.LastSized() == 0) return;
  xml.Open("cols");
  for (int column = 1; column <= columns.LastSized(); ++column) {
    xml.Open("col").Set("min", column).Set("max", column).Set("width", StoredWidth(columns.Size(column)));
    xml.Set("customWidth", true).Close();
  }
  xml.Close();
}

// In a cell's text "_x0041_" would stand for "A".
std::string WithLiteralUnderscores(std::string_view text) {
  constexpr size_t kLength = 7;
  std::string escaped;
  for (; !text.empty(); text.remove_prefix(1)) {
    escaped += text.front();
    // Exactly four hex digits must stand between "_x" and "_". The underscore is already copied,
    // so adding "x005F_" makes "_x005F_x0041_" of "_x0041_", which reads back as the text.
    // Stepping by one character also finds a code that begins with the last underscore of another.
    const bool beginsCode = text.starts_with("_x") && text.size() >= kLength && text[kLength - 1] == '_' &&
                            text.find_first_not_of("0123456789ABCDEFabcdef", 2) == kLength - 1;
    if (beginsCode) escaped += "x005F_";
  }
  return escaped;
}

void WriteCell(XmlStream& xml, const MergedCell& merged, Styles& styles) {
  const auto& [range, cell] = merged;
  // Of a merged range the first cell alone is written, and it holds the value and the look.
  xml.Open("c").Set("r", range.FirstCellName()).Set("s", styles.NumberOf(cell));
  if (const auto* text = std::get_if<std::string>(&cell.value)) {
    // The text stands in the cell itself, so no table of shared strings is needed. Without
    // "preserve", spaces at its ends could be lost.
    xml.Set("t", "inlineStr").Open("is").Open("t").Set("xml:space", "preserve");
    xml.Text(WithLiteralUnderscores(*text)).Close(3);
  } else {
    xml.Open("v").Text(fmt::format("{}", std::get<double>(cell.value))).Close(2);
  }
}

// Merge() takes ranges in any order, but the format wants rows and cells ascending. The pointers
// hold as long as the sheet's cells do not change.
std::vector<const MergedCell*> InReadingOrder(const Sheet& sheet) {
  std::vector<const MergedCell*> cells;
  cells.reserve(sheet.Cells().size());
  for (const MergedCell& cell : sheet.Cells()) cells.push_back(&cell);
  std::ranges::sort(cells, {}, [](const MergedCell* cell) {
    return std::pair(cell->range.firstRow, cell->range.firstColumn);
  });
  return cells;
}

// Every row states its height, or a large font would make it grow and push the cells off the shapes.
void WriteTable(XmlStream& xml, const Sheet& sheet, Styles& styles) {
  const auto cells = InReadingOrder(sheet);
  auto next = cells.begin();
  xml.Open("sheetData");
  // Goes on until both the sized rows and the cells are used up: with 3 sized rows and a last cell
  // in row 5, rows 1 to 5 are written. As the cells are sorted, one pass over them serves all
  // rows.
  for (int row = 1; row <= sheet.Rows().LastSized() || next != cells.end(); ++row) {
    xml.Open("row").Set("r", row).Set("ht", sheet.Rows().Size(row)).Set("customHeight", true);
    for (; next != cells.end() && (*next)->range.firstRow == row; ++next) WriteCell(xml, **next, styles);
    xml.Close();
  }
  xml.Close();
}

// Such a list must not be there at all when it would be empty.
void WriteList(XmlStream& xml, std::string_view element, const Sheet& sheet, auto belongs, auto write) {
  if (std::ranges::none_of(sheet.Cells(), belongs)) return;
  xml.Open(element);
  for (const MergedCell& merged : sheet.Cells()) {
    if (belongs(merged)) write(merged);
  }
  xml.Close();
}

void WriteMerges(XmlStream& xml, const Sheet& sheet) {
  WriteList(
      xml, "mergeCells", sheet, [](const MergedCell& merged) { return !merged.range.IsSingleCell(); },
      [&](const MergedCell& merged) { xml.Open("mergeCell").Set("ref", merged.range.Name()).Close(); });
}

void WriteHyperlinks(XmlStream& xml, office::Relationships& relationships, const Sheet& sheet) {
  WriteList(
      xml, "hyperlinks", sheet, [](const MergedCell& merged) { return !merged.cell.hyperlink.empty(); },
      [&](const MergedCell& merged) {
        xml.Open("hyperlink").Set("ref", merged.range.FirstCellName());
        xml.Set("r:id", relationships.AddHyperlink(merged.cell.hyperlink)).Close();
      });
}

void WritePageSetup(XmlStream& xml, const PageSetup& setup) {
  constexpr double kWidestMargin = 48;  // inches
  // The file wants inches: 36 points give 0.5.
  xml.Open("pageMargins").Set("left", std::clamp(setup.leftMargin / 72, 0.0, kWidestMargin));
  for (const char* margin : {"right", "top", "bottom", "header", "footer"}) xml.Set(margin, 0);
  xml.Close().Open("pageSetup");
  if (setup.paperSize) xml.Set("paperSize", *setup.paperSize);
  xml.Set("orientation", setup.orientation == Orientation::kLandscape ? "landscape" : "portrait");
  // Fitting to one page takes effect because WriteSheet() sets fitToPage.
  xml.Set("fitToWidth", 1).Set("fitToHeight", 1).Close();
}

}  // namespace

void WriteSheet(XmlStream& xml, office::Relationships& relationships, const Sheet& sheet,
                const SheetContext& context) {
  xml.Open("worksheet").Set("xmlns", kSpreadsheetNamespace).Set("xmlns:r", office::kRelationshipsNamespace);
  xml.Raw(R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)");
  WriteViewAndStandardSizes(xml, sheet, context.active);
  WriteColumns(xml, sheet.Columns());
  WriteTable(xml, sheet, context.styles);
  WriteMerges(xml, sheet);
  WriteHyperlinks(xml, relationships, sheet);
  WritePageSetup(xml, sheet.pageSetup);
  if (!context.drawingId.empty()) xml.Open("drawing").Set("r:id", context.drawingId).Close();
  xml.Close();
}

}  // namespace norvex::excel
