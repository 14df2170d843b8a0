/*
 * Paints the lines and boxes of a report for paper or for the screen. StrokeOf() derives the pen
 * and the frame it follows, and on the screen it fits both to whole device pixels. PaintLine()
 * draws one edge of that frame. PaintBox() builds an outline once and uses it for the background,
 * the hatching and the border, in that order, so that the border ends up on top.
 */
#include "shared/classes/printpreview/shape_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "shared/classes/norvex/engine/units.h"

namespace norvex {
namespace {

constexpr double kHairlinePoints = 0.25;
constexpr double kHatchSpacing = 8;
constexpr int kEllipseCurvature = 99;

// A set of parallel lines of a fill pattern, turned clockwise from the horizontal.
struct Hatch {
  FillPattern pattern;
  double degrees;
};

// A pattern with two rows, such as the grid, is painted as two sets of lines, one over the other.
constexpr std::array<Hatch, 8> kHatches{{
    {cnREPORT_FILL_PATTERN_HORIZONTAL, 0},
    {cnREPORT_FILL_PATTERN_VERTICAL, 90},
    {cnREPORT_FILL_PATTERN_DOWNWARD_DIAGONAL, 45},
    {cnREPORT_FILL_PATTERN_UPWARD_DIAGONAL, -45},
    {cnREPORT_FILL_PATTERN_GRID, 0},
    {cnREPORT_FILL_PATTERN_GRID, 90},
    {cnREPORT_FILL_PATTERN_DIAMOND, 45},
    {cnREPORT_FILL_PATTERN_DIAMOND, -45},
}};

Qt::PenStyle PenStyleOf(PenPattern pattern) {
  switch (pattern) {
    case cnREPORT_PEN_PATTERN_NONE: return Qt::NoPen;
    case cnREPORT_PEN_PATTERN_DOTTED: return Qt::DotLine;
    case cnREPORT_PEN_PATTERN_DASHED: return Qt::DashLine;
    case cnREPORT_PEN_PATTERN_DASH_DOT: return Qt::DashDotLine;
    case cnREPORT_PEN_PATTERN_DASH_DOT_DOT: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// A pen and the frame that it runs along.
struct Stroke {
  QPen pen;
  QRectF frame;
};

Stroke StrokeOf(const QPainter& painter, const PlacedObject& shape, Medium medium) {
  Stroke stroke{
      QPen(ToQColor(shape.nBorderColor), 0, PenStyleOf(shape.nBorderStyle), Qt::FlatCap, Qt::MiterJoin),
      Aligned(painter, FrameOf(shape), medium)};
  if (medium == Medium::kPaper) {
    // On paper even a width of 0 gives a line, kHairlinePoints thick.
    stroke.pen.setWidthF(std::max(shape.nBorderWidth, kHairlinePoints) / cnPOINTS_PER_PIXELS);
    return stroke;
  }
  // The size of a device pixel in the painter's units. At a scale of 0.5 it is 2: a border of 1
  // rounds to one pixel, becomes 2 units wide and, being odd, shifts the frame by 1.
  const double pixel = 1 / painter.deviceTransform().m11();
  const double pixels = std::max(1.0, std::round(shape.nBorderWidth / pixel));
  stroke.pen.setWidthF(pixels * pixel);
  // A stroke of an odd width is only sharp when it runs through the middle of pixels.
  if (std::fmod(pixels, 2) != 0) stroke.frame.translate(pixel / 2, pixel / 2);
  return stroke;
}

QPainterPath OutlineOf(const QRectF& frame, int curvature) {
  QPainterPath outline;
  // A frame of 100 by 40 with a curvature of 50 gets a radius of 10. From kEllipseCurvature on, an
  // ellipse replaces the rounded rectangle, which would keep straight sides on such a frame.
  const double radius = std::min(frame.width(), frame.height()) * curvature / 200;
  if (curvature >= kEllipseCurvature) {
    outline.addEllipse(frame);
  } else {
    outline.addRoundedRect(frame, radius, radius);
  }
  return outline;
}

void PaintHatch(QPainter& painter, const QPainterPath& outline, Color color, double degrees) {
  painter.save();
  // The clip is set before the rotation, because the outline is in unrotated coordinates.
  painter.setClipPath(outline, Qt::IntersectClip);
  painter.setPen(QPen(ToQColor(color), 1));
  // The lines count from the corner of the paper, so that the patterns of neighbouring boxes join.
  painter.rotate(degrees);
  const QRectF area =
      painter.clipBoundingRect() & painter.worldTransform().inverted().mapRect(QRectF(painter.window()));
  // The 2 extra lines make up for rounding down here and in the start. For a top of 13 and a
  // height of 20, four lines run from 8.5 to 32.5, and the clip cuts off what lies outside.
  const int count = static_cast<int>(area.height() / kHatchSpacing) + 2;
  const double first = std::floor(area.top() / kHatchSpacing) * kHatchSpacing + 0.5;
  for (int line = 0; line < count; ++line) {
    const double y = first + line * kHatchSpacing;
    painter.drawLine(QLineF(area.left(), y, area.right(), y));
  }
  painter.restore();
}

}  // namespace

void PaintLine(QPainter& painter, const PlacedObject& line, Medium medium) {
  const auto [pen, frame] = StrokeOf(painter, line, medium);
  // The half pixel shift in frame is wanted across the line only. Along the line it would move the
  // ends, so these come from the unshifted frame.
  const QRectF ends = Aligned(painter, FrameOf(line), medium);
  painter.setPen(pen);
  painter.drawLine(line.lVertical ? QLineF(frame.left(), ends.top(), frame.left(), ends.bottom())
                                  : QLineF(ends.left(), frame.top(), ends.right(), frame.top()));
}

void PaintBox(QPainter& painter, const PlacedObject& box, Medium medium) {
  const auto [pen, frame] = StrokeOf(painter, box, medium);
  // StrokeOf() never gives a width of 0, so a box without a border has to be recognized here.
  const bool hasPen = box.nBorderWidth > 0 && pen.style() != Qt::NoPen;
  const QPainterPath outline =
      OutlineOf(hasPen ? frame : Aligned(painter, FrameOf(box), medium), box.nRectangleType);
  const bool solid = box.nFillStyle == cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR;
  // A hatched box gets a white background and lines in the fill color. A transparent one skips the
  // background but keeps its hatching.
  if (!box.lTransparent) painter.fillPath(outline, ToQColor(solid ? box.nFillColor : kWhite));
  for (const Hatch& hatch : kHatches) {
    if (hatch.pattern == box.nFillStyle) PaintHatch(painter, outline, box.nFillColor, hatch.degrees);
  }
  if (hasPen) painter.strokePath(outline, pen);
}

}  // namespace norvex
