#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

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
  std::vector<PreviewRow> RowsOf(int64_t sequence) const;
  PreviewRow ReadObject(const ReportRecord& record) const;
  void ReadText(PreviewRow& row, const ReportRecord& record) const;

  Host host_;
  ReportDefinition definition_;
  PageMetrics page_;
  // By their condition: testing every object for every page would take the square of the time.
  std::unordered_map<std::string_view, std::vector<const ReportRecord*>> objects_;
};

}  // namespace norvex
