/*
 * Gathers the objects drawn on the current page as rows in pixels and passes each finished page to
 * a print document. Print() closes the last page, writes the finished document to a temporary file
 * and gives the desktop one job for it.
 */
#include "shared/classes/norvex/engine/printed_pages.h"

#include "platform/desktop/desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex {

// The scale must stay declared before the document, whose initializer already uses it. With 4
// units to a pixel it is 0.25.
PrintedPages::PrintedPages(const PrintDocumentFactory& createDocument, FontLibrary& fonts,
                           const PageMetrics& paper, double unitsPerPixel)
    : pixelsPerUnit_(1 / unitsPerPixel),
      document_(createDocument(fonts, paper.Scaled(pixelsPerUnit_))),
      paperWidth_(paper.nPhysicalPaperWidth / unitsPerPixel * cnPOINTS_PER_PIXELS),
      paperLength_(paper.nPhysicalPaperLength / unitsPerPixel * cnPOINTS_PER_PIXELS) {}

void PrintedPages::Draw(const PlacedObject& object, double left, double top) {
  PreviewRow& row = page_.emplace_back(PreviewRow{object});
  row.nLeft = (left + object.nLeft) * pixelsPerUnit_;
  row.nTop = (top + object.nTop) * pixelsPerUnit_;
  row.nWidth *= pixelsPerUnit_;
  row.nHeight *= pixelsPerUnit_;
  row.nStringHeight *= pixelsPerUnit_;
}

void PrintedPages::AddPage() {
  document_->AddPage(page_);
  page_.clear();
}

void PrintedPages::Print(Desktop& desktop, std::string_view title) {
  AddPage();
  // Stays in scope until the desktop's Print() returns, as the job only names a file inside this
  // folder.
  const TemporaryFolder folder;
  const PrintJob job{.file = folder / "pages.pdf",
                     .title = std::string(title),
                     .paperWidth = paperWidth_,
                     .paperHeight = paperLength_};
  WriteFile(job.file, document_->Finish());
  desktop.Print(job);
}

}  // namespace norvex
