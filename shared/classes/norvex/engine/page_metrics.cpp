/*
 * Works out the page of a run from the report's header record, and writes a page's paper back as
 * printer lines. PageSettings reads the paper code and size from the header's text, asks the
 * default printer for its unprintable edges, and then fills in paper, margins and columns in that
 * order, since each step builds on the fields set by the one before. Sheets and edges are held
 * upright and in inches until SetPaper turns the sheet and changes to the writer's units.
 */
#include "shared/classes/norvex/engine/page_metrics.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/any_printer.h"
#include "shared/classes/norvex/engine/host.h"
#include "shared/classes/norvex/engine/layout_rules.h"
#include "shared/classes/norvex/engine/property_lines.h"
#include "shared/classes/norvex/engine/report_definition.h"

namespace norvex {
namespace {

// An upright sheet, in inches.
struct Paper {
  // The defaults are Letter, so a Paper that no lookup changes is already the fallback.
  double width = 8.5;
  double height = 11;
};

// Existing reports were laid out with 25 millimetres to the inch, not 25.4.
constexpr double kMillimetresPerInch = 25;

constexpr Paper Millimetres(double width, double height) {
  return {width / kMillimetresPerInch, height / kMillimetresPerInch};
}

// Sizes given directly are true inches; only those through Millimetres follow the rule of 25, so
// B5 comes out at 7.28 by 10.28 inches.
constexpr std::pair<int, Paper> kPapers[] = {
    {3, {11, 17}},                // Tabloid
    {4, {17, 11}},                // Ledger
    {5, {8.5, 14}},               // Legal
    {6, {5.5, 8.5}},              // Statement
    {7, {7.25, 10.5}},            // Executive
    {8, {11.69, 16.54}},          // A3
    {9, {8.268, 11.69}},          // A4
    {10, {8.268, 11.69}},         // A4 small
    {11, {5.83, 8.27}},           // A5
    {12, Millimetres(250, 354)},  // B4
    {13, Millimetres(182, 257)},  // B5
    {14, {8.5, 13}},              // Folio
    {15, Millimetres(215, 275)},  // Quarto
    {16, {10, 14}},
    {17, {11, 17}},
    {19, {3.875, 8.875}},         // envelope #9
    {20, {4.125, 9.5}},           // envelope #10
    {21, {4.5, 10.375}},          // envelope #11
    {22, {4.75, 11}},             // envelope #12
    {23, {5, 11.5}},              // envelope #14
    {27, Millimetres(110, 220)},  // envelope DL
    {28, Millimetres(162, 229)},  // envelope C5
    {29, Millimetres(324, 458)},  // envelope C3
    {30, Millimetres(229, 324)},  // envelope C4
    {31, Millimetres(114, 162)},  // envelope C6
    {32, Millimetres(114, 229)},  // envelope C65
    {33, Millimetres(250, 353)},  // envelope B4
    {34, Millimetres(176, 250)},  // envelope B5
    {35, Millimetres(176, 125)},  // envelope B6
    {36, Millimetres(110, 230)},  // envelope Italy
    {37, {3.875, 7.5}},           // envelope Monarch
    {38, {3.625, 6.5}},           // envelope Personal
    {39, {14.875, 11}},           // US fanfold
    {40, {8.5, 12}},              // German fanfold
    {41, {8.5, 13}},              // German legal fanfold
};

// 0 stands for a line that is absent or has no usable number. PageSettings then takes Letter and
// portrait.
struct PrinterLines {
  int orientation = 0;
  int paperSize = 0;
  int paperLength = 0;  // tenths of a millimetre
  int paperWidth = 0;
};

PrinterLines ReadPrinterLines(std::string_view text, Runtime& runtime) {
  constexpr std::pair<std::string_view, int PrinterLines::*> kKeys[] = {
      {"Orientation", &PrinterLines::orientation},
      {"PaperSize", &PrinterLines::paperSize},
      {"PaperLength", &PrinterLines::paperLength},
      {"PaperWidth", &PrinterLines::paperWidth},
  };
  PrinterLines lines;
  for (const std::string_view line : PropertyLines(text)) {
    for (const auto& [key, member] : kKeys) {
      // A key may stand anywhere in the line. No key contains another, so their order does not
      // matter.
      if (!ContainsIgnoringCase(line, key)) continue;
      const std::string value = ExtractValue(line, runtime);
      int16_t number = 0;  // as wide as the printer driver keeps it
      // On failure from_chars leaves number at 0. That covers text that does not start with a
      // number, a leading blank, and values beyond 16 bits such as 40000.
      std::from_chars(value.data(), value.data() + value.size(), number);
      lines.*member = number;
      break;
    }
  }
  return lines;
}

// Letter for Letter, Letter small, Note and every unknown code.
Paper PaperOf(const PrinterLines& lines) {
  Paper paper;
  for (const auto& [code, size] : kPapers) {
    if (code == lines.paperSize) paper = size;
  }
  if (lines.paperSize == cnPRTPAPER_PAPER_USER) {
    // A width of 2100 is 210 millimetres and gives 8.4 inches. A side of 0 or less keeps the
    // Letter measure, each side for itself.
    const Paper user = Millimetres(lines.paperWidth / 10.0, lines.paperLength / 10.0);
    if (user.width > 0) paper.width = user.width;
    if (user.height > 0) paper.height = user.height;
  }
  return paper;
}

// The edges that the printer cannot print on, in inches.
struct Offsets {
  double top = 0.25;
  double bottom = 0.25;
  double left = 0.25;
};

// The proportions of the printer's own paper, carried over to the report's.
Offsets OffsetsOn(Paper paper, const AnyPrinter& printer) {
  // Without a printer the quarter inch defaults apply.
  if (!printer.HasPrinter()) return {};
  const auto share = [](int part, int whole) { return whole == 0 ? 0 : static_cast<double>(part) / whole; };
  const int height = printer.GetPhysicalHeight();
  // The lower edge is what remains of the sheet: of 6600 rows with 6400 printable and 100 above
  // them, 100 are left below. On 11 inch paper that is 11 * 100 / 6600, about 0.17 inches.
  const int below = height - printer.GetPrintableHeight() - printer.GetPhysicalOffsetY();
  return {paper.height * share(printer.GetPhysicalOffsetY(), height), paper.height * share(below, height),
          paper.width * share(printer.GetPhysicalOffsetX(), printer.GetPhysicalWidth())};
}

// Needs nOrientation and lWholePage to be set already. Only the sheet is turned for landscape, not
// the offsets: Letter at 96 units to the inch becomes 816 long and 1056 wide.
void SetPaper(PageMetrics& page, Paper paper, Offsets offsets, double unitsPerInch) {
  const bool upright = page.nOrientation == Orientation::kPortrait;
  page.nPhysicalPaperLength = (upright ? paper.height : paper.width) * unitsPerInch;
  page.nPhysicalPaperWidth = (upright ? paper.width : paper.height) * unitsPerInch;
  page.nPhysicalPaperTopMargin = offsets.top * unitsPerInch;
  page.nPhysicalPaperLeftMargin = offsets.left * unitsPerInch;
  page.nPhysicalPaperLengthWithOutMargin =
      page.nPhysicalPaperLength - (offsets.top + offsets.bottom) * unitsPerInch;
  // The right edge is taken to be as wide as the left one.
  page.nPhysicalPaperWidthWithOutMargin = page.nPhysicalPaperWidth - 2 * page.nPhysicalPaperLeftMargin;
  // The margins below then keep their initial 0, and SetMargins adds the report's own margins to
  // nothing.
  if (page.lWholePage) return;
  page.nPhysicalTopMargin = page.nPhysicalPaperTopMargin;
  page.nPhysicalLeftMargin = page.nPhysicalPaperLeftMargin;
  page.nPhysicalBottomMargin = offsets.bottom * unitsPerInch;
}

void SetMargins(PageMetrics& page, const ReportRecord& header, double factor) {
  page.nLeftMargin = page.nPhysicalLeftMargin + header.HPOS * factor;
  // The header gives no right margin, so this is the printer's edge alone.
  page.nRightMargin = page.nPhysicalLeftMargin;
  page.nTopMargin = page.nPhysicalTopMargin + header.TOPMARGIN * factor;
  page.nBottomMargin = page.nPhysicalBottomMargin + header.BOTMARGIN * factor;
  // Reads the bottom margin back from the page, so the value that the Setting holds is the one
  // that counts.
  page.nPageHeight = page.nPhysicalPaperLength - page.nTopMargin - page.nBottomMargin;
}

// In the header record, the fields that place an ordinary object describe the columns: VPOS is
// their number, HEIGHT the gap, WIDTH the width and BOTTOM the print order.
void SetColumns(PageMetrics& page, const ReportRecord& header, double factor) {
  constexpr double kMostColumns = 255;  // far more than the designer allows
  page.nPrintOrder = static_cast<PageMetrics::PrintOrder>(header.BOTTOM);
  // Limited before the cast, because converting a double too large for an int is undefined.
  page.nColumns = static_cast<int>(std::min(header.VPOS, kMostColumns));
  page.nColumnSpacing = header.HEIGHT * factor;
  // A negative width stands for a column as wide as the paper between its margins.
  page.nColumnWidth = header.WIDTH < 0 ? page.nPhysicalPaperWidth - page.nLeftMargin - page.nRightMargin
                                       : header.WIDTH * factor;
  // ColumnLeft uses the column width and gap, so both must be set first. Three columns of 200 with
  // gaps of 10 put the last at 420 and make the page 620 wide.
  page.nPageWidth = page.ColumnLeft(page.nColumns) + page.nColumnWidth;
}

}  // namespace

PageMetrics PageMetrics::Scaled(double factor) const {
  using P = PageMetrics;
  PageMetrics page = *this;
  // A new length in PageMetrics must join one of these two lists, or it stays in the old units.
  // The lists are separate because a braced list of member pointers needs one type, and the second
  // holds Settings.
  for (const auto length :
       {&P::nPhysicalPaperLength, &P::nPhysicalPaperWidth, &P::nPhysicalPaperTopMargin,
        &P::nPhysicalPaperLeftMargin, &P::nPhysicalPaperLengthWithOutMargin,
        &P::nPhysicalPaperWidthWithOutMargin, &P::nPhysicalTopMargin, &P::nPhysicalLeftMargin,
        &P::nPhysicalBottomMargin, &P::nTopMargin, &P::nPageHeight, &P::nPageWidth, &P::nColumnWidth}) {
    page.*length *= factor;
  }
  for (const auto length : {&P::nBottomMargin, &P::nLeftMargin, &P::nRightMargin, &P::nColumnSpacing}) {
    page.*length = page.*length * factor;
  }
  return page;
}

PageMetrics PageSettings(const ReportRecord& header, const LayoutRules& rules, const Host& host) {
  const PrinterLines lines = ReadPrinterLines(header.EXPR, host.runtime);
  const Paper paper = PaperOf(lines);
  PageMetrics page;
  page.nPaperSize = lines.paperSize == 0 ? cnPRTPAPER_LETTER : lines.paperSize;
  // Any value but 0 means landscape.
  page.nOrientation = lines.orientation == 0 ? Orientation::kPortrait : Orientation::kLandscape;
  page.lWholePage = header.TOP;
  SetPaper(page, paper, OffsetsOn(paper, AnyPrinter(host.desktop)), rules.unitsPerInch);
  SetMargins(page, header, rules.UnitsPerReportUnit());
  SetColumns(page, header, rules.UnitsPerReportUnit());
  return page;
}

std::string DescribePaper(const PageMetrics& page, double unitsPerInch) {
  std::string lines =
      fmt::format("PAPERSIZE={}\rORIENTATION={}", page.nPaperSize, static_cast<int>(page.nOrientation));
  if (page.nPaperSize != cnPRTPAPER_PAPER_USER) return lines;
  // Undoes the conversion in PaperOf, with the same 25 millimetres: at 96 units to the inch, a
  // width of 806.4 gives 2100 again.
  const double tenths = 10 * kMillimetresPerInch / unitsPerInch;
  Paper paper{page.nPhysicalPaperWidth * tenths, page.nPhysicalPaperLength * tenths};
  // The page holds the sheet as turned, but the printer lines describe it upright.
  if (page.nOrientation == Orientation::kLandscape) std::swap(paper.width, paper.height);
  return lines + fmt::format("\rPAPERLENGTH={:.0f}\rPAPERWIDTH={:.0f}", paper.height, paper.width);
}

}  // namespace norvex
