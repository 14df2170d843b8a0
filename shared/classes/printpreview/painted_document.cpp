/*
 * Paints the pages of a print job into a PDF held in memory. One painter stays active from the
 * constructor to Finish, which ends it and returns the bytes; AddPage belongs between the two.
 */
#include "shared/classes/printpreview/painted_document.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "platform/text/error.h"
#include "shared/classes/norvex/engine/units.h"
#include "shared/classes/printpreview/page_painter.h"

namespace norvex {
namespace {

class PaintedDocument : public PrintDocument {
 public:
  PaintedDocument(FontLibrary& fonts, QSizeF paper) : pagePainter_(fonts, Medium::kPaper) {
    content_.open(QIODevice::WriteOnly);
    writer_.setCreator("Norvex");
    // At this resolution one painter unit is one pixel of the rows, so PaintPage needs no scaling.
    writer_.setResolution(static_cast<int>(cnPIXELS_PER_INCH));
    const QPageSize size(paper * cnPOINTS_PER_PIXELS, QPageSize::Point, {}, QPageSize::ExactMatch);
    if (!writer_.setPageLayout({size, QPageLayout::Portrait, {}}) || !painter_.begin(&writer_))
      throw Error("the print job cannot be started");
    // Otherwise pictures become JPEG, which blurs logos and bar codes.
    painter_.setRenderHint(QPainter::LosslessImageRendering);
  }

  void AddPage(std::span<const PreviewRow> rows) override {
    // The writer begins with a page of its own, so only later ones are requested.
    if (std::exchange(hasPage_, true)) writer_.newPage();
    pagePainter_.PaintPage(painter_, rows);
  }

  std::string Finish() override {
    // The PDF is complete only once the painter has ended.
    if (!painter_.end()) throw Error("the print job cannot be completed");
    return content_.data().toStdString();
  }

 private:
  PagePainter pagePainter_;
  // Members are destroyed in reverse order: the painter before its writer, the writer before its
  // buffer.
  QBuffer content_;
  QPdfWriter writer_{&content_};
  QPainter painter_;
  bool hasPage_ = false;
};

}  // namespace

std::unique_ptr<PrintDocument> CreatePaintedDocument(FontLibrary& fonts, const PageMetrics& page) {
  return std::make_unique<PaintedDocument>(fonts,
                                           QSizeF(page.nPhysicalPaperWidth, page.nPhysicalPaperLength));
}

}  // namespace norvex
