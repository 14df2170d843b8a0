// What the painters of texts, shapes and pictures have in common.
#pragma once

#include <QColor>
#include <QRectF>

#include "shared/classes/norvex/engine/placed_object.h"

class QPainter;

namespace norvex {

// On a screen, pen sizes count pixels, edges lie on the device's pixels and tiny text is enlarged. On paper,
// pen sizes count points and nothing is rounded.
enum class Medium { kScreen, kPaper };

inline QColor ToQColor(Color color) {
  return {RedOf(color), GreenOf(color), BlueOf(color)};
}

inline QRectF FrameOf(const PlacedObject& row) {
  return {row.nLeft, row.nTop, row.nWidth, row.nHeight};
}

// On a screen, the nearest rectangle whose edges lie between the device's pixels.
QRectF Aligned(const QPainter& painter, const QRectF& area, Medium medium);

}  // namespace norvex
