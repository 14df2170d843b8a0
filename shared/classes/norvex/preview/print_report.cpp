/*
 * Writes chosen preview pages as a report definition that can be printed: a header record, an
 * empty page header band, the detail band, one record for each row of each page copy, and an empty
 * page footer band. CreateObjectRecord sets what all kinds share and then calls the Describe
 * function for the row's kind. Each object carries the text of PageCondition, by which
 * ReportPrinter later finds the objects of a copy. Changes to how a value is stored here need the
 * matching change in ReportPrinter.
 */
#include "shared/classes/norvex/preview/print_report.h"

#include <algorithm>

#include "platform/language/format.h"
#include "platform/table/table_writer.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/engine/report_definition.h"

namespace norvex {
namespace {

// In characters, not bytes. A longer field text is fetched through GetObjectValue instead.
constexpr size_t kLongestLiteral = 100;

Value Memo(std::string_view text) {
  return Binary{std::string(text)};
}

// From pixels to the unit of the report; ReportPrinter divides by the same cnFACTOR.
Value Length(double pixels) {
  return Number{pixels * cnFACTOR, 3};
}

void SetColor(NamedFields& record, const std::string& prefix, Color color) {
  record[prefix + "RED"] = RedOf(color);
  record[prefix + "GREEN"] = GreenOf(color);
  record[prefix + "BLUE"] = BlueOf(color);
}

// An ampersand would start a macro or a comment, even between delimiters.
bool FitsLiteral(std::string_view text) {
  // The parameter must be unsigned: as signed chars, the bytes of non-ASCII UTF-8 would be
  // negative and count as control characters. Line feeds pass because FieldExpression replaces
  // them.
  const auto isSpecial = [](unsigned char c) { return c == '&' || (c < ' ' && c != '\n'); };
  return CharacterCount(text) <= kLongestLiteral && std::ranges::none_of(text, isSpecial);
}

std::string FieldExpression(const PreviewRow& row) {
  const std::string_view text = row.mSource;
  // Takes the first pair of delimiters of which the text contains neither: a]b cannot stand in
  // brackets and becomes "a]b". A text with all three kinds falls through to the call.
  for (const std::string_view ends : {"[]", "\"\"", "''"}) {
    if (text.find_first_of(ends) != std::string_view::npos || !FitsLiteral(text)) continue;
    // A line feed closes the literal, adds CHR(13) and opens it again: two lines, one and two,
    // become [one]+CHR(13)+[two].
    return ends[0] + ReplaceAll(text, "\n", fmt::format("{}+CHR(13)+{}", ends[1], ends[0])) + ends[1];
  }
  // Only the row's number is stored, so the preview table must still hold that row when the report
  // is printed.
  return fmt::format("{}.GetObjectValue({})", kRendererVariable, row.nObjectNumber);
}

// A label is never evaluated: it is whatever stands between its first and its last character.
std::string LabelExpression(const PreviewRow& row) {
  // A ] inside the text does no harm, because ReportPrinter cuts off one character at each end and
  // parses nothing.
  return "[" + ReplaceAll(row.mSource, "\n", "\r") + "]";
}

void DescribeText(NamedFields& record, const PreviewRow& row) {
  record["EXPR"] = Memo(row.nObjectType == cnREPOBJ_TEXT ? LabelExpression(row) : FieldExpression(row));
  record["MODE"] = row.lTransparent ? 1 : 0;
  record["OFFSET"] = int{row.nAlignment};
  record["FONTFACE"] = Memo(row.mFontName);
  record["FONTSIZE"] = row.nFontSize;
  // Each flag is 0 or 1 and adds its own bit, which ReportPrinter tests one by one.
  record["FONTSTYLE"] = row.lFontBold * kBoldBit + row.lFontItalic * kItalicBit +
                        row.lFontUnderline * kUnderlineBit + row.lFontStrikeThru * kStrikeThruBit;
  SetColor(record, "PEN", row.nDisabledForeColor);
  SetColor(record, "FILL", row.nDisabledBackColor);
}

void DescribeShape(NamedFields& record, const PreviewRow& row) {
  record["PENSIZE"] = Number{row.nBorderWidth};
  record["PENPAT"] = int{row.nBorderStyle};
  // It grows no more, but it comes after the texts inside it, and this keeps its fill behind them.
  record["STRETCH"] = row.lStretch;
  SetColor(record, "PEN", row.nBorderColor);
}

void DescribeLine(NamedFields& record, const PreviewRow& row) {
  DescribeShape(record, row);
  // Replaces the size across the line that CreateObjectRecord has set, so it must run after that.
  // The thickness is at least one pixel: a horizontal line with border width 0 gets the HEIGHT of
  // 1 pixel.
  record[row.lVertical ? "WIDTH" : "HEIGHT"] = Length(std::max(row.nBorderWidth, 1.0));
  // The direction is kept here alone: ReportPrinter takes 0 for vertical.
  record["OFFSET"] = row.lVertical ? 0 : 1;
}

void DescribeBox(NamedFields& record, const PreviewRow& row) {
  DescribeShape(record, row);
  record["MODE"] = row.lTransparent ? 1 : 0;
  record["OFFSET"] = int{row.nRectangleType};
  record["FILLPAT"] = int{row.nFillStyle};
  SetColor(record, "FILL", row.nFillColor);
}

void DescribePicture(NamedFields& record, const PreviewRow& row) {
  // Stored as an expression, since ReportPrinter evaluates PICTURE to get the text back.
  record["PICTURE"] = Memo(Literal(row.mSource));
  record["GENERAL"] = static_cast<int>(row.nStretch);
}

NamedFields CreateReportRecord(ObjectType type, int code) {
  return {{"PLATFORM", "WINDOWS"}, {"OBJTYPE", int{type}}, {"OBJCODE", code}};
}

NamedFields CreateHeaderRecord(const ReportModel& source) {
  constexpr int kHeaderCode = 53;
  NamedFields record = CreateReportRecord(cnREPOBJ_HEADER, kHeaderCode);
  record.insert({{"EXPR", DescribePaper(source.page, cnPIXELS_PER_INCH)},
                 {"FONTFACE", Memo(source.cFontName)},
                 {"FONTSIZE", source.nFontSize},
                 {"WIDTH", -1}});
  for (const char* column : {"VPOS", "RULER", "RULERLINES"}) record[column] = 1;
  for (const char* column : {"GRIDV", "GRIDH"}) record[column] = 12;
  for (const char* column : {"TOP", "GRID", "ADDALIAS", "CURPOS"}) record[column] = true;
  return record;
}

// The page header and footer keep the height 0, which leaves the whole paper to the detail band.
NamedFields CreateBandRecord(BandType type, double height = 0) {
  NamedFields record = CreateReportRecord(cnREPOBJ_BAND, type);
  record["HEIGHT"] = Length(height);
  return record;
}

NamedFields CreateObjectRecord(const PreviewRow& row, int64_t sequence) {
  NamedFields record = CreateReportRecord(row.nObjectType, cnBAND_DETAIL_REPOBJ_CODE);
  // The detail band begins below the bar of the page header, so a row at the top of the paper,
  // nTop 0, is stored at cnBAND_HEIGHT_IN_PIXELS. ReportPrinter subtracts it again.
  record.insert({{"VPOS", Length(row.nTop + cnBAND_HEIGHT_IN_PIXELS)},
                 {"HPOS", Length(row.nLeft)},
                 {"WIDTH", Length(row.nWidth)},
                 {"HEIGHT", Length(row.nHeight)},
                 {"TOP", true},
                 {"SUPALWAYS", true},
                 {"SUPEXPR", PageCondition(sequence)}});
  if (row.IsText()) DescribeText(record, row);
  if (row.nObjectType == cnREPOBJ_LINE) DescribeLine(record, row);
  if (row.nObjectType == cnREPOBJ_BOX) DescribeBox(record, row);
  if (row.nObjectType == cnREPOBJ_IMAGE) DescribePicture(record, row);
  return record;
}

}  // namespace

std::string PageCondition(int64_t sequence) {
  // Used both to write the condition and to look it up, so the two texts match to the letter:
  // sequence 3 gives "PageNumber = 3".
  return fmt::format("PageNumber = {}", sequence);
}

std::vector<int64_t> WritePrintReport(std::string_view path, const ReportModel& source,
                                      const PreviewTable& table, std::span<const PageCopy> copies) {
  TableWriter report(path, ReportColumns());
  report.Append(CreateHeaderRecord(source));
  report.Append(CreateBandRecord(cnBAND_PAGE_HEADER_REPOBJ_CODE));
  report.Append(CreateBandRecord(cnBAND_DETAIL_REPOBJ_CODE, source.page.nPhysicalPaperLength));
  std::vector<int64_t> sequences;
  // A page may come more than once: page 2 as copies 1 and 3 has its rows written twice, each time
  // under another condition.
  for (const auto& [page, sequence] : copies) {
    const auto rows = table.RowsOf(page);
    for (const PreviewRow& row : rows) report.Append(CreateObjectRecord(row, sequence));
    // A page without rows leaves no record with its condition, and ReportPrinter throws on a
    // sequence that it cannot find.
    if (!rows.empty()) sequences.push_back(sequence);
  }
  report.Append(CreateBandRecord(cnBAND_PAGE_FOOTER_REPOBJ_CODE));
  report.Close();
  return sequences;
}

}  // namespace norvex
