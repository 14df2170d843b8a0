/*
 * Builds a BMP file in a single string: two headers, then the rows of all pages as one tall
 * picture. The constructor lays down the headers and white rows for the full height, and SetSlot
 * later overwrites pixels in place, so the string keeps its length. IsPossible is to be asked
 * first, as the constructor does not test the size.
 */
#include "shared/classes/norvex/bmp/bitmap_image.h"

namespace norvex {
namespace {

constexpr int kInfoHeaderSize = 40;
constexpr int kPixelsOffset = 14 + kInfoHeaderSize;
constexpr int nNumColors = 24;  // bits to the pixel
constexpr int64_t kPixelSize = nNumColors / 8;
constexpr int64_t kLargestImageSize = int64_t{1} << 30;  // some 400 pages at full size

// BMP rows fill up to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4 makes
// 16.
int64_t RowSize(int width) {
  return (kPixelSize * width + 3) / 4 * 4;
}

// The least significant byte first.
std::string IntegerToString(int64_t value, int count = 4) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

}  // namespace

bool BitmapImage::IsPossible(const CaptureFormat& format, int64_t pages) {
  // Dividing the limit avoids a product that could overflow. Both divisors are tested for zero
  // first.
  return format.width > 0 && format.height > 0 &&
         pages <= kLargestImageSize / RowSize(format.width) / format.height;
}

// file_ must stay declared after format_ and height_, because its initializer calls header
// functions that read both.
BitmapImage::BitmapImage(const CaptureFormat& format, int pages)
    : format_(format), height_(format.height * pages), file_(GetFileHeader() + GetInfoHeader()) {
  std::string whiteRow(kPixelSize * format.width, '\xFF');
  whiteRow.resize(RowSize(format.width));
  file_.reserve(kPixelsOffset + GetImageSize());
  for (int row = 0; row < height_; ++row) file_ += whiteRow;
}

bool BitmapImage::SetSlot(int slot, const Bitmap& page) {
  if (page.width != format_.width || page.height != format_.height) return false;
  const uint8_t* rgba = page.rgba.data();
  for (int y = (slot - 1) * page.height; y < slot * page.height; ++y) {
    // Rows are stored bottom up. With two pages of 100 rows, slot 2 starts at y = 100, which is
    // stored row 200 - 1 - 100 = 99.
    char* out = &file_[kPixelsOffset + (height_ - 1 - y) * RowSize(page.width)];
    for (int x = 0; x < page.width; ++x, rgba += 4) {
      // A BMP pixel is blue, green, red; the alpha byte is dropped.
      for (const uint8_t part : {rgba[2], rgba[1], rgba[0]}) *out++ = static_cast<char>(part);
    }
  }
  return true;
}

std::string BitmapImage::GetFileHeader() const {
  return "BM" + IntegerToString(kPixelsOffset + GetImageSize()) + IntegerToString(0) +
         IntegerToString(kPixelsOffset);
}

std::string BitmapImage::GetInfoHeader() const {
  constexpr int kPlanes = 1;
  constexpr int kUncompressed = 0;
  const std::string noColorTable = IntegerToString(0) + IntegerToString(0);
  return IntegerToString(kInfoHeaderSize) + IntegerToString(format_.width) + IntegerToString(height_) +
         IntegerToString(kPlanes, 2) + IntegerToString(nNumColors, 2) + IntegerToString(kUncompressed) +
         IntegerToString(GetImageSize()) + IntegerToString(format_.horizontalResolution) +
         IntegerToString(format_.verticalResolution) + noColorTable;
}

int64_t BitmapImage::GetImageSize() const {
  return RowSize(format_.width) * height_;
}

}  // namespace norvex
