/*
 * Snaps rectangles to device pixels and maps them back to the painter's coordinates.
 */
#include "shared/classes/printpreview/medium.h"

#include <QPainter>
#include <cmath>

namespace norvex {

QRectF Aligned(const QPainter& painter, const QRectF& area, Medium medium) {
  if (medium == Medium::kPaper) return area;
  const QTransform& toDevice = painter.deviceTransform();
  const auto round = [](QPointF point) { return QPointF(std::round(point.x()), std::round(point.y())); };
  const QRectF pixels = toDevice.mapRect(area);
  // Corners are rounded, not sizes, so areas that share an edge still share it.
  return toDevice.inverted().mapRect(QRectF(round(pixels.topLeft()), round(pixels.bottomRight())));
}

}  // namespace norvex
