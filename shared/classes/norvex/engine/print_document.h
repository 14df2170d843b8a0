#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "shared/classes/norvex/engine/page_metrics.h"
#include "shared/classes/norvex/engine/preview_pages.h"

namespace norvex {

class FontLibrary;

// The pages of a print job, on their way into a PDF file. What fails throws an Error.
class PrintDocument {
 public:
  virtual ~PrintDocument() = default;

  virtual void AddPage(std::span<const PreviewRow> rows) = 0;
  // The content of the file.
  virtual std::string Finish() = 0;
};

// The page is measured in pixels.
using PrintDocumentFactory =
    std::function<std::unique_ptr<PrintDocument>(FontLibrary& fonts, const PageMetrics& page)>;

}  // namespace norvex
