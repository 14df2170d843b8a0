// Where a picture lies in its frame, by the report's choice of sizing. Every writer and the preview place
// pictures by this one rule, so that a picture looks the same in each of them.
#pragma once

#include "shared/classes/norvex/engine/report_codes.h"

namespace norvex {

// Lengths in the unit of one writer.
struct PictureArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// A picture file's own size.
struct PixelSize {
  int width = 0;
  int height = 0;
};

// The area that a picture of `pixels` takes for `frame`, always from the frame's top left corner. Clipping
// leaves it its own size at 96 pixels to the inch, and the frame cuts off what reaches beyond it; keeping
// the shape makes it as large as it can be inside the frame with its proportions; stretching fills the frame.
// A picture without pixels fills the frame.
PictureArea PlacePicture(const PictureArea& frame, PixelSize pixels, double unitsPerInch, PictureFit fit);

// Whether the area reaches beyond the frame, so that the frame must cut it.
bool Overflows(const PictureArea& area, const PictureArea& frame);

}  // namespace norvex
