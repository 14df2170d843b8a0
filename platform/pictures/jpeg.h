#pragma once

#include "platform/pictures/picture_file.h"

namespace norvex {

// Both throw for a damaged picture.
PictureInfo InspectJpeg(std::string_view bytes);
Bitmap DecodeJpeg(std::string_view bytes);

}  // namespace norvex
