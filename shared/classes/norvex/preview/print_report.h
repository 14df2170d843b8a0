// The temporary print report: a report definition whose detail band is as tall as the paper and holds the
// objects of every page copy, each on the condition that its own copy is being printed. Its memos hold UTF-8,
// because the texts of one report need not fit into any one code page.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shared/classes/norvex/engine/report_model.h"
#include "shared/classes/norvex/engine/units.h"
#include "shared/classes/norvex/preview/preview_table.h"

namespace norvex {

// The bar below the empty page header band, where the detail band begins.
inline constexpr double cnBAND_HEIGHT_IN_PIXELS = cnBAND_HEIGHT / cnFACTOR;

// The variable through which the report calls GetObjectValue(row number), for a text that it does not hold.
inline constexpr std::string_view kRendererVariable = "_oPreviewFile";

// The print-when condition of the objects of one page copy.
std::string PageCondition(int64_t sequence);

// Writes the table and its memo file, and returns the sequences of those copies that have rows.
std::vector<int64_t> WritePrintReport(std::string_view path, const ReportModel& source,
                                      const PreviewTable& table, std::span<const PageCopy> copies);

}  // namespace norvex
