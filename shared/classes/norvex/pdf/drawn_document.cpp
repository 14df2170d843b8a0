#include "shared/classes/norvex/pdf/drawn_document.h"

#include <utility>

#include "platform/files/file.h"
#include "shared/classes/norvex/engine/units.h"
#include "shared/classes/norvex/pdf/pdf_painter.h"

namespace norvex {
namespace {

class DrawnDocument : public PrintDocument {
 public:
  DrawnDocument(FontLibrary& fonts, const PageMetrics& page, TextSize textSize)
      : library_(fonts), painter_(library_, /*embedsFonts=*/true, textSize, diagnostics_) {
    library_.iSEDSelectDocument(library_.iSEDNewDocument());
    library_.iSEDSetOrigin(pdf::Origin::kTopLeft);
    library_.iSEDSetPageDimensions(page.nPhysicalPaperWidth * cnPOINTS_PER_PIXELS,
                                   page.nPhysicalPaperLength * cnPOINTS_PER_PIXELS);
    library_.iSEDCompressContent();
  }

  void AddPage(std::span<const PreviewRow> rows) override {
    if (std::exchange(hasPage_, true)) library_.iSEDSelectPage(library_.iSEDNewPage());
    library_.iSEDNewLayer();
    for (const PreviewRow& row : rows) {
      const pdf::Rect frame{row.nLeft * cnPOINTS_PER_PIXELS, row.nTop * cnPOINTS_PER_PIXELS,
                            row.nWidth * cnPOINTS_PER_PIXELS, row.nHeight * cnPOINTS_PER_PIXELS};
      painter_.Draw(row, frame, row.nStringHeight * cnPOINTS_PER_PIXELS);
    }
  }

  // The library writes only files.
  std::string Finish() override {
    const TemporaryFolder folder;
    const std::string file = folder / "pages.pdf";
    library_.iSEDSaveToFile(file);
    return ReadFile(file);
  }

 private:
  pdf::iSEDQuickPDF library_;
  // The writer of the document has reported the pictures that it left out. A character that no font of this
  // host has shows as an empty box, as it does in the document.
  Diagnostics diagnostics_;
  PDFPainter painter_;
  bool hasPage_ = false;
};

}  // namespace

PrintDocumentFactory DrawnDocuments(TextSize textSize) {
  return [textSize](FontLibrary& fonts, const PageMetrics& page) -> std::unique_ptr<PrintDocument> {
    return std::make_unique<DrawnDocument>(fonts, page, textSize);
  };
}

}  // namespace norvex
