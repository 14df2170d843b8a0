#pragma once

#include <vector>

namespace norvex::excel {

// Excel keeps every column width and row height in whole screen pixels.
inline constexpr double kPointsPerPixel = 0.75;

// Nothing lies before a sheet's corner or farther from it than this: 120 inches, which leaves room for a
// column in every pixel.
inline constexpr double kFarthest = 120 * 72;

// The nearest place at which a border between cells can lie.
double SnapToPixel(double points);

// The widths of a sheet's columns or the heights of its rows, in points. Both are counted from 1.
class Axis {
 public:
  Axis(double standardSize, double largestSize) : standard_(standardSize), largest_(largestSize) {}

  double StandardSize() const { return standard_; }
  double LargestSize() const { return largest_; }
  // All after this one have the standard size.
  int LastSized() const { return static_cast<int>(ends_.size()); }

  double Size(int index) const { return End(index) - End(index - 1); }
  // The size of the first `index` together.
  double End(int index) const;
  // The one that holds the position; a border belongs to the one that starts there.
  int IndexAt(double position) const;

  // Rounds to whole pixels and keeps within Excel's limits.
  void SetSize(int index, double size);
  // Puts in one of no size.
  void InsertAfter(int index);

 private:
  void SizeUpTo(int index);

  double standard_;
  double largest_;
  std::vector<double> ends_;  // multiples of kPointsPerPixel, so sums and comparisons are exact
};

}  // namespace norvex::excel
