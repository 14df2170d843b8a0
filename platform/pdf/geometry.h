#pragma once

namespace norvex::pdf {

// Lengths are points.
struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Each from 0 to 1.
struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;

  bool operator==(const Rgb&) const = default;
};

enum class Paint { kOutline = 0, kFill = 1, kFillAndOutline = 2 };

}  // namespace norvex::pdf
