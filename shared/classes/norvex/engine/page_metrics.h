#pragma once

#include <string>

#include "shared/classes/norvex/engine/report_codes.h"
#include "shared/classes/norvex/engine/setting.h"

namespace norvex {

struct Host;
struct LayoutRules;
struct ReportRecord;

inline constexpr int cnPRTPAPER_LETTER = 1;
inline constexpr int cnPRTPAPER_PAPER_USER = 256;

// The page of a run, in the writer's units.
struct PageMetrics {
  int nPaperSize = 0;  // the Windows paper code
  Orientation nOrientation = Orientation::kPortrait;
  bool lWholePage = false;  // the report prints on the whole paper, not on its printable area

  // The paper as laid out (turned for landscape), and the printer's offsets on it.
  double nPhysicalPaperLength = 0;
  double nPhysicalPaperWidth = 0;
  double nPhysicalPaperTopMargin = 0;
  double nPhysicalPaperLeftMargin = 0;
  double nPhysicalPaperLengthWithOutMargin = 0;
  double nPhysicalPaperWidthWithOutMargin = 0;

  // The printer's offsets again, but 0 for a report that prints on the whole page.
  double nPhysicalTopMargin = 0;
  double nPhysicalLeftMargin = 0;
  double nPhysicalBottomMargin = 0;

  // Those plus the report's own margins.
  double nTopMargin = 0;
  Setting<double, AtLeast<0>> nBottomMargin{0, kIgnoreOthers};
  Setting<double, AtLeast<0>> nLeftMargin{0, kIgnoreOthers};
  Setting<double, AtLeast<0>> nRightMargin{0, kIgnoreOthers};

  double nPageHeight = 0;  // the usable height: less the margins and the footers
  double nPageWidth = 0;   // of all columns with their gaps

  Setting<int, AtLeast<1>> nColumns{1};
  Setting<double, AtLeast<0>> nColumnSpacing{0};
  double nColumnWidth = 0;
  enum class PrintOrder { kTopToBottom = 0, kLeftToRight = 1 } nPrintOrder = PrintOrder::kTopToBottom;

  bool FillsRows() const { return nColumns > 1 && nPrintOrder == PrintOrder::kLeftToRight; }
  double ColumnLeft(int column) const { return (nColumnWidth + nColumnSpacing) * (column - 1); }

  // The same page in other units.
  PageMetrics Scaled(double factor) const;
};

// The page that the report's header record asks for, on the default printer.
PageMetrics PageSettings(const ReportRecord& header, const LayoutRules& rules, const Host& host);

// The printer lines of a header record that asks for this paper.
std::string DescribePaper(const PageMetrics& page, double unitsPerInch);

}  // namespace norvex
