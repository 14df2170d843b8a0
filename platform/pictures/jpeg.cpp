#include "platform/pictures/jpeg.h"

#include <csetjmp>
#include <cstdio>
// These need the declarations above.
#include <jpeglib.h>

#include "platform/text/error.h"

namespace norvex {
namespace {

// Each scan of a progressive picture is a pass over all of it; real ones have about ten.
constexpr int kMostScans = 200;

// The library reports an error by a call that must not return, so every use of it goes through Run().
class JpegReader {
 public:
  JpegReader() {
    jpeg_.err = jpeg_std_error(&errors_);
    jpeg_.client_data = this;
    errors_.error_exit = Fail;
    errors_.output_message = [](j_common_ptr) {};
    progress_.progress_monitor = [](j_common_ptr jpeg) {
      if (static_cast<JpegReader*>(jpeg->client_data)->jpeg_.input_scan_number > kMostScans) Fail(jpeg);
    };
  }
  ~JpegReader() { jpeg_destroy_decompress(&jpeg_); }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  PictureInfo ReadHeader(std::string_view bytes) {
    Run([&] {
      jpeg_create_decompress(&jpeg_);
      jpeg_.progress = &progress_;
      jpeg_mem_src(&jpeg_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
      jpeg_read_header(&jpeg_, TRUE);
    });
    return {PictureFormat::kJpeg, static_cast<int>(jpeg_.image_width), static_cast<int>(jpeg_.image_height),
            jpeg_.num_components};
  }

  // Four bytes to the pixel.
  void ReadPixels(J_COLOR_SPACE colours, uint8_t* pixels) {
    Run([&] {
      jpeg_.out_color_space = colours;
      jpeg_start_decompress(&jpeg_);
      while (jpeg_.output_scanline < jpeg_.output_height) {
        JSAMPROW row = pixels + size_t{4} * jpeg_.output_width * jpeg_.output_scanline;
        jpeg_read_scanlines(&jpeg_, &row, 1);
      }
    });
  }

 private:
  static void Fail(j_common_ptr jpeg) {
    std::longjmp(static_cast<JpegReader*>(jpeg->client_data)->failure_, 1);
  }

  template <typename Steps>
  void Run(Steps steps) {
    if (setjmp(failure_) != 0) throw Error("the JPEG picture is damaged");
    steps();
  }

  jpeg_decompress_struct jpeg_{};
  jpeg_error_mgr errors_{};
  jpeg_progress_mgr progress_{};
  std::jmp_buf failure_{};
};

// The inks are stored inverted: 255 is none.
void InksToColours(std::vector<uint8_t>& pixels) {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    for (size_t channel = i; channel < i + 3; ++channel)
      pixels[channel] = pixels[channel] * pixels[i + 3] / 255;
    pixels[i + 3] = 255;
  }
}

}  // namespace

PictureInfo InspectJpeg(std::string_view bytes) {
  return JpegReader().ReadHeader(bytes);
}

Bitmap DecodeJpeg(std::string_view bytes) {
  JpegReader reader;
  const PictureInfo info = reader.ReadHeader(bytes);
  const bool isCmyk = info.jpegComponents == 4;
  Bitmap bitmap{info.width, info.height, std::vector<uint8_t>(size_t{4} * info.width * info.height)};
  reader.ReadPixels(isCmyk ? JCS_CMYK : JCS_EXT_RGBA, bitmap.rgba.data());
  if (isCmyk) InksToColours(bitmap.rgba);
  return bitmap;
}

}  // namespace norvex
