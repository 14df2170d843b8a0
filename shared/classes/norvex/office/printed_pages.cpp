/*
 * Collects placed objects as preview rows, hands them page by page to a document and prints the
 * finished file. Callers give lengths in points, while the document takes its paper and rows in
 * pixels. Draw fills the current page, AddPage closes it, and Print closes the last one, so
 * AddPage belongs only between pages.
 */
#include "shared/classes/norvex/office/printed_pages.h"

#include "platform/desktop/desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex {
namespace {

constexpr double kPixelsPerPoint = 1 / cnPOINTS_PER_PIXELS;

}  // namespace

PrintedPages::PrintedPages(const PrintDocumentFactory& createDocument, FontLibrary& fonts,
                           const PageMetrics& paper)
    : document_(createDocument(fonts, paper.Scaled(kPixelsPerPoint))),
      paperWidth_(paper.nPhysicalPaperWidth),
      paperLength_(paper.nPhysicalPaperLength) {}

void PrintedPages::Draw(const PlacedObject& object, double left, double top) {
  // The row starts as a copy of the object, so its pen width and font size stay unscaled.
  PreviewRow& row = page_.emplace_back(PreviewRow{object});
  row.nLeft = (left + object.nLeft) * kPixelsPerPoint;
  row.nTop = (top + object.nTop) * kPixelsPerPoint;
  row.nWidth *= kPixelsPerPoint;
  row.nHeight *= kPixelsPerPoint;
  row.nStringHeight *= kPixelsPerPoint;
}

void PrintedPages::AddPage() {
  document_->AddPage(page_);
  page_.clear();
}

void PrintedPages::Print(Desktop& desktop, std::string_view title) {
  AddPage();
  const TemporaryFolder folder;
  const PrintJob job{.file = folder / "pages.pdf",
                     .title = std::string(title),
                     .paperWidth = paperWidth_,
                     .paperHeight = paperLength_};
  WriteFile(job.file, document_->Finish());
  desktop.Print(job);
}

}  // namespace norvex
