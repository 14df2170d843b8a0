#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/text/code_page.h"
#include "shared/classes/norvex/engine/host.h"
#include "shared/classes/norvex/engine/print_document.h"
#include "shared/classes/norvex/engine/report_definition.h"

namespace norvex {

// Prints a temporary print report. Its detail band covers the paper, so the printer's offsets do not move it.
// What fails throws an Error.
class ReportPrinter {
 public:
  ReportPrinter(const Host& host, std::string_view reportPath);

  // One job on the default printer, with one page for each of these page copies.
  void Print(std::span<const int64_t> sequences, std::string_view title,
             const PrintDocumentFactory& createDocument);

 private:
  std::optional<ReportRecord> ReadRecord(RecordNumber number) const;
  std::vector<PreviewRow> RowsOf(int64_t sequence);
  PreviewRow ReadObject(const ReportRecord& record);
  void ReadText(PreviewRow& row, const ReportRecord& record);

  Host host_;
  ReportRecordReader report_;  // whose records are read as their pages are printed
  const CodePage& codePage_;
  PageMetrics page_;
  // The objects' records by their condition: testing every object for every page would take the square of
  // the time.
  std::unordered_map<std::string, std::vector<RecordNumber>> objects_;
  std::unordered_set<std::string> fontNames_;  // which the rows' font names point into
};

}  // namespace norvex
