/*
 * Sizes a picture for its frame and tells when the result reaches beyond it.
 */
#include "shared/classes/norvex/engine/picture_area.h"

#include <algorithm>

#include "shared/classes/norvex/engine/units.h"

namespace norvex {

PictureArea PlacePicture(const PictureArea& frame, PixelSize pixels, double unitsPerInch, PictureFit fit) {
  // Returning here also keeps the scale below from dividing by 0.
  if (fit == PictureFit::kStretch || pixels.width <= 0 || pixels.height <= 0) return frame;
  const double unitsPerPixel = unitsPerInch / cnPIXELS_PER_INCH;
  const double width = pixels.width * unitsPerPixel;
  const double height = pixels.height * unitsPerPixel;
  // The smaller scale keeps both sides inside the frame.
  const double scale = fit == PictureFit::kClip ? 1 : std::min(frame.width / width, frame.height / height);
  // At 96 units to the inch, 400 by 100 pixels kept in shape in a 200 by 100 frame scale by 0.5 to
  // 200 by 50.
  return {frame.left, frame.top, width * scale, height * scale};
}

bool Overflows(const PictureArea& area, const PictureArea& frame) {
  return Exceeds(area.Right(), frame.Right()) || Exceeds(area.Bottom(), frame.Bottom());
}

}  // namespace norvex
