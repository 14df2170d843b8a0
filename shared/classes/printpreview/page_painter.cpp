/*
 * Paints preview rows, sorted from back to front, onto a screen or paper. PaintRow sends each row
 * to the painter for its type; pictures are handled here, where they are loaded, placed, reduced
 * for a screen and clipped to their frame. Loaded and reduced pictures share one cache under
 * different keys, limited by their size in bytes.
 */
#include "shared/classes/printpreview/page_painter.h"

#include <QPainter>
#include <algorithm>

#include "platform/desktop/qt/gui_session.h"
#include "platform/files/file.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/error.h"
#include "shared/classes/norvex/engine/picture_area.h"
#include "shared/classes/norvex/engine/units.h"
#include "shared/classes/printpreview/shape_painter.h"

namespace norvex {
namespace {

constexpr qsizetype kPictureCacheBytes = 128 << 20;

bool LiesBehind(const PreviewRow& row) {
  return row.lStretch && (row.nObjectType == cnREPOBJ_LINE || row.nObjectType == cnREPOBJ_BOX);
}

// Null for a file that is gone or holds no picture.
QImage LoadPicture(const std::string& path) {
  try {
    const Bitmap bitmap = DecodePicture(ReadFile(path));
    // This QImage only borrows the bitmap's bytes. The conversion makes a copy of its own, which
    // must happen before the bitmap is destroyed.
    return QImage(bitmap.rgba.data(), bitmap.width, bitmap.height, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } catch (const Error&) {
    return {};
  }
}

template <typename Make>
QImage Cached(QCache<QString, QImage>& cache, const QString& key, Make make) {
  // The picture is returned by value because a later insert may drop the cached one. A null
  // picture is cached as well, so an unreadable file is not read again for each repaint.
  if (const QImage* known = cache.object(key)) return *known;
  QImage picture = make();
  // One that is larger than the cache has it to itself.
  cache.insert(key, new QImage(picture), std::min(picture.sizeInBytes(), cache.maxCost()));
  return picture;
}

QRectF Placed(const QImage& picture, const PreviewRow& row) {
  const PictureArea area = PlacePicture({row.nLeft, row.nTop, row.nWidth, row.nHeight},
                                        {picture.width(), picture.height()}, cnPIXELS_PER_INCH, row.nStretch);
  return {area.left, area.top, area.width, area.height};
}

void PaintUnreadablePicture(QPainter& painter, const QRectF& frame) {
  painter.setPen(QPen(Qt::gray, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  painter.drawLine(frame.topLeft(), frame.bottomRight());
  painter.drawLine(frame.bottomLeft(), frame.topRight());
}

}  // namespace

PagePainter::PagePainter(FontLibrary& fonts, Medium medium)
    : medium_(medium), text_(fonts, medium), pictures_(kPictureCacheBytes) {}

void PagePainter::PaintPage(QPainter& painter, std::span<const PreviewRow> rows) {
  for (const PreviewRow* row : DrawingOrder(rows)) PaintRow(painter, *row);
}

void PagePainter::PaintRow(QPainter& painter, const PreviewRow& row) {
  // Pens, brushes and the clip of one row must not carry over to the next.
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  if (row.IsText()) text_.Paint(painter, row);
  if (row.nObjectType == cnREPOBJ_LINE) PaintLine(painter, row, medium_);
  if (row.nObjectType == cnREPOBJ_BOX) PaintBox(painter, row, medium_);
  if (row.nObjectType == cnREPOBJ_IMAGE) PaintPicture(painter, row);
  painter.restore();
}

void PagePainter::PaintPicture(QPainter& painter, const PreviewRow& row) {
  const QRectF frame = FrameOf(row);
  QImage picture = Picture(row.mSource);
  if (picture.isNull()) return PaintUnreadablePicture(painter, frame);

  const QRectF target = Aligned(painter, Placed(picture, row), medium_);
  if (medium_ == Medium::kScreen) {
    const QSizeF pixels = painter.deviceTransform().mapRect(target).size();
    // The size is bounded by the picture's own, so this never enlarges: 2000 x 1000 shown on 500 x
    // 250 pixels is reduced to that, while 100 x 50 shown on 200 x 100 stays as it is and
    // drawImage stretches it.
    picture = Reduced(picture, pixels.boundedTo(picture.size()).toSize());
  }
  // The placed picture need not match the frame, so whatever lies outside is cut off, within any
  // clip the painter already has.
  painter.setClipRect(Aligned(painter, frame, medium_), Qt::IntersectClip);
  painter.drawImage(target, picture);
}

QImage PagePainter::Picture(const std::string& path) {
  return Cached(pictures_, ToQString(path), [&] { return LoadPicture(path); });
}

// QPainter samples a large picture where it should average, which loses thin strokes.
QImage PagePainter::Reduced(const QImage& picture, QSize size) {
  if (size == picture.size()) return picture;
  // Each size has its own entry, so another zoom scales the loaded picture again and not a reduced
  // one.
  const QString key = QString("%1 %2 %3").arg(picture.cacheKey()).arg(size.width()).arg(size.height());
  return Cached(pictures_, key,
                [&] { return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
}

// For text A, stretching box B, text C and stretching line D the order is D, B, A, C. The pointers
// refer to the caller's rows and are valid only as long as those are.
std::vector<const PreviewRow*> DrawingOrder(std::span<const PreviewRow> rows) {
  std::vector<const PreviewRow*> order;
  order.reserve(rows.size());
  for (const PreviewRow& row : rows) {
    if (LiesBehind(row)) order.push_back(&row);
  }
  std::ranges::reverse(order);
  for (const PreviewRow& row : rows) {
    if (!LiesBehind(row)) order.push_back(&row);
  }
  return order;
}

}  // namespace norvex
