// BMP, PNG, JPEG and GIF pictures, told apart by their content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

enum class PictureFormat { kBmp, kPng, kJpeg, kGif };

struct PictureInfo {
  PictureFormat format;
  int width;  // pixels
  int height;
  int jpegComponents = 0;  // 1 grey, 3 colour, 4 CMYK; 0 in the other formats
};

// Reads only the header. Nothing when the bytes are no picture that we know.
std::optional<PictureInfo> InspectPicture(std::string_view bytes);

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
};

// Throws for a damaged or absurdly large picture.
Bitmap DecodePicture(std::string_view bytes);
std::string EncodePng(const Bitmap& bitmap);

// The picture file inside the content of a General field; empty when it holds none.
std::string_view UnwrapPicture(std::string_view generalField);

}  // namespace norvex
