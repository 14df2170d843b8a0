#pragma once

#include <string>

#include "shared/classes/norvex/bmp/page_capture.h"

namespace norvex {

// Pages of one size, one below the other, as the content of an uncompressed 24-bit BMP file.
class BitmapImage {
 public:
  // Whether an image of that many pages is neither empty nor too large to hold.
  static bool IsPossible(const CaptureFormat& format, int64_t pages);

  // All slots are white at first.
  BitmapImage(const CaptureFormat& format, int pages);

  // Slots count from 1 at the top. False when the page is not of the slot's size.
  bool SetSlot(int slot, const Bitmap& page);

  const std::string& FileContent() const { return file_; }

 private:
  std::string GetFileHeader() const;
  std::string GetInfoHeader() const;
  int64_t GetImageSize() const;

  CaptureFormat format_;
  int height_;
  std::string file_;
};

}  // namespace norvex
