#pragma once

#include <optional>
#include <string>

namespace norvex {

// The printer's default paper and the part of it that it can print on, in any one unit.
struct PrinterMetrics {
  int physicalWidth = 0;
  int physicalHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
  int printableHeight = 0;
};

struct PrintJob {
  std::string file;
  std::string title;
  // The paper to ask for, in points, to be printed on unscaled. Zero leaves the choice to the printer.
  double paperWidth = 0;
  double paperHeight = 0;
};

// Nothing when the print system does not answer, has no default printer or does not know its paper.
std::optional<PrinterMetrics> DefaultPrinterMetrics();

// Makes one job on the default printer. HTML and office files go through LibreOffice, and XML prints as plain
// text. Throws on failure.
void PrintOnDefaultPrinter(const PrintJob& job);

}  // namespace norvex
