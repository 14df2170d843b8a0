/*
 * Keeps the running end of the columns or rows sized so far and reckons the later ones at the
 * standard size, so a size is the difference of two ends.
 */
#include "platform/excel/axis.h"

#include <algorithm>
#include <cmath>

namespace norvex::excel {

double SnapToPixel(double points) {
  return points > 0 ? std::round(std::min(points, kFarthest) / kPointsPerPixel) * kPointsPerPixel : 0;
}

double Axis::End(int index) const {
  const int sized = std::min(index, LastSized());
  return (sized > 0 ? ends_[sized - 1] : 0) + (index - sized) * standard_;
}

int Axis::IndexAt(double position) const {
  // Passes over equal ends, so a position never falls in one of no size: with ends 48, 48 and 96,
  // position 48 gives 3.
  const auto after = std::upper_bound(ends_.begin(), ends_.end(), position);
  if (after != ends_.end()) return static_cast<int>(after - ends_.begin()) + 1;
  return LastSized() + static_cast<int>((position - End(LastSized())) / standard_) + 1;
}

void Axis::SetSize(int index, double size) {
  SizeUpTo(index);
  const double growth = std::min(SnapToPixel(size), largest_) - Size(index);
  // Moves this end and the later ones alike, so the later sizes stay.
  std::for_each(ends_.begin() + index - 1, ends_.end(), [growth](double& end) { end += growth; });
}

void Axis::InsertAfter(int index) {
  SizeUpTo(index);
  ends_.insert(ends_.begin() + index, End(index));
}

void Axis::SizeUpTo(int index) {
  while (LastSized() < index) ends_.push_back(End(LastSized() + 1));
}

}  // namespace norvex::excel
