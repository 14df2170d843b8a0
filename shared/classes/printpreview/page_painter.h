#pragma once

#include <QCache>
#include <QImage>
#include <QString>
#include <span>
#include <vector>

#include "shared/classes/norvex/engine/preview_pages.h"
#include "shared/classes/printpreview/text_painter.h"

namespace norvex {

// Paints rows of the preview table. It keeps the fonts and pictures that it has loaded, so one painter should
// serve many pages.
class PagePainter {
 public:
  PagePainter(FontLibrary& fonts, Medium medium);

  // The painter's coordinates must be the rows' own: pixels of 1/96 inch from the top left corner of the
  // paper. It may be scaled and moved. The paper itself is not painted.
  void PaintPage(QPainter& painter, std::span<const PreviewRow> rows);
  void PaintRow(QPainter& painter, const PreviewRow& row);

 private:
  void PaintPicture(QPainter& painter, const PreviewRow& row);
  QImage Picture(const std::string& path);
  QImage Reduced(const QImage& picture, QSize size);

  Medium medium_;
  TextPainter text_;
  QCache<QString, QImage> pictures_;
};

// From the back to the front: each stretching line or box goes behind all that came before it.
std::vector<const PreviewRow*> DrawingOrder(std::span<const PreviewRow> rows);

}  // namespace norvex
