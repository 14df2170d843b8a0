#pragma once

#include <optional>

#include "platform/desktop/desktop.h"

namespace norvex {

// The default printer's paper and the part of it that it can print on, in the printer's own units, as they
// were when the object was made. Every accessor answers 0 when there is no default printer.
class AnyPrinter {
 public:
  explicit AnyPrinter(Desktop& desktop) : metrics_(desktop.DefaultPrinter()) {}

  bool HasPrinter() const { return metrics_.has_value(); }
  int GetPhysicalWidth() const { return Get(&PrinterMetrics::physicalWidth); }
  int GetPhysicalHeight() const { return Get(&PrinterMetrics::physicalHeight); }
  int GetPhysicalOffsetX() const { return Get(&PrinterMetrics::offsetX); }
  int GetPhysicalOffsetY() const { return Get(&PrinterMetrics::offsetY); }
  int GetPrintableHeight() const { return Get(&PrinterMetrics::printableHeight); }

 private:
  int Get(int PrinterMetrics::*value) const { return metrics_ ? *metrics_.*value : 0; }

  std::optional<PrinterMetrics> metrics_;
};

}  // namespace norvex
