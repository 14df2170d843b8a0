#pragma once

#include "platform/pictures/picture_file.h"

namespace norvex {

struct CaptureFormat {
  // Of a page at the window's present zoom, in pixels.
  int width = 0;
  int height = 0;
  // Of the screen, in pixels to the metre.
  int horizontalResolution = 0;
  int verticalResolution = 0;
};

// The preview window, to the bitmap writer.
class PageCapture {
 public:
  virtual ~PageCapture() = default;

  // Before the first page: settles the window as it stays for the whole capture, and answers the format in
  // which every page will then be captured.
  virtual CaptureFormat PrepareCapture() = 0;
  // Shows the page and paints the whole of it, and nothing else, whatever part the window has room for. An
  // empty bitmap when that fails.
  virtual Bitmap CapturePage(int page) = 0;
};

}  // namespace norvex
