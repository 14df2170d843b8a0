/*
 * Turns the pattern of a shape's fill into separate strokes, and gives the line format to draw
 * them with. HatchOf lets through only a fill that shows and has a pattern; a Hatcher then lays
 * parallel lines across the shape's rectangle. Every line passes through Add, which shortens it at
 * rounded corners or drops it. The background behind the strokes is left to the caller.
 */
#include "platform/word/hatch.h"

#include <algorithm>
#include <cmath>

#include "platform/word/page_setup.h"

namespace norvex::word {
namespace {

using office::Pattern;

constexpr double kSpacing = 6;
constexpr double kWeight = 0.5;

class Hatcher {
 public:
  // The limit on the sides also bounds the work: 1584 points of height give at most 263 horizontal
  // strokes.
  explicit Hatcher(const office::Shape& shape)
      : width_(std::min(kLongestPageSide, shape.frame.width)),
        height_(std::min(kLongestPageSide, shape.frame.height)),
        radius_(shape.CornerRadius()) {}

  std::vector<Stroke> Draw(Pattern pattern) {
    using enum Pattern;
    if (pattern == kHorizontal || pattern == kGrid) DrawHorizontals();
    if (pattern == kVertical || pattern == kGrid) DrawVerticals();
    if (pattern == kDownwardDiagonal || pattern == kDiamond) DrawDiagonals(false);
    if (pattern == kUpwardDiagonal || pattern == kDiamond) DrawDiagonals(true);
    return std::move(strokes_);
  }

 private:
  void DrawHorizontals() {
    for (int i = 1; i * kSpacing < height_; ++i) Add({0, i * kSpacing, width_, i * kSpacing});
  }

  void DrawVerticals() {
    for (int i = 1; i * kSpacing < width_; ++i) Add({i * kSpacing, 0, i * kSpacing, height_});
  }

  void DrawDiagonals(bool upward) {
    for (int i = 1; i * kSpacing < width_ + height_; ++i) {
      // The line on which x + y is `sum`, or its mirror image.
      const double sum = i * kSpacing;
      // With a width of 12, a height of 6 and a sum of 12, the ends lie at x = 6 and x = 12:
      // upward from (6, 6) to (12, 0), downward from (6, 0) to (12, 6).
      const double left = std::max(0.0, sum - height_);
      const double right = std::min(sum, width_);
      Add(upward ? Stroke{left, sum - left, right, sum - right}
                 : Stroke{left, height_ - sum + left, right, height_ - sum + right});
    }
  }

  // With a radius of 10, the point (0, 10) reaches 10 into the corner and is inside, while (0, 0)
  // reaches about 14.1, more than 10.5, and is outside.
  bool IsInside(double x, double y) const {
    const double intoCornerX = std::max(0.0, radius_ - std::min(x, width_ - x));
    const double intoCornerY = std::max(0.0, radius_ - std::min(y, height_ - y));
    return std::hypot(intoCornerX, intoCornerY) <= radius_ + kWeight;
  }

  // Draws both ends in, half a point at a time, until they have left the rounded corners.
  void Add(const Stroke& stroke) {
    // The added 1 keeps the divisor above zero for a line without length.
    const int steps =
        1 + static_cast<int>(2 * std::hypot(stroke.endX - stroke.startX, stroke.endY - stroke.startY));
    const auto x = [&](int step) { return std::lerp(stroke.startX, stroke.endX, 1.0 * step / steps); };
    const auto y = [&](int step) { return std::lerp(stroke.startY, stroke.endY, 1.0 * step / steps); };
    int first = 0;
    int last = steps;
    while (first < last && !IsInside(x(first), y(first))) ++first;
    while (first < last && !IsInside(x(last), y(last))) --last;
    if (first < last) strokes_.push_back({x(first), y(first), x(last), y(last)});
  }

  double width_;
  double height_;
  double radius_;
  std::vector<Stroke> strokes_;
};

}  // namespace

std::vector<Stroke> HatchOf(const office::Shape& shape) {
  if (!shape.fill.Shows() || !shape.fill.pattern) return {};
  return Hatcher(shape).Draw(*shape.fill.pattern);
}

office::LineFormat HatchLineOf(const office::FillFormat& fill) {
  return {.color = fill.foreColor, .weight = kWeight, .transparency = fill.transparency};
}

}  // namespace norvex::word
