// Pictures of any content: each is recognised and decoded, or fails with an error.
#include "fuzz/fuzz_files.h"
#include "platform/pictures/picture_file.h"

namespace {

// A picture may claim up to the decoder's limit of pixels in a few bytes, and take the time that its size
// needs under the sanitizers; such work is no fault.
constexpr int64_t kMostPixels = 2'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string_view picture : {bytes, norvex::UnwrapPicture(bytes)}) {
    const auto info = norvex::InspectPicture(picture);
    if (info && int64_t{info->width} * info->height > kMostPixels) continue;
    norvex::fuzz::ExpectOnlyErrors([&] {
      const norvex::Bitmap bitmap = norvex::DecodePicture(picture);
      if (bitmap.rgba.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) __builtin_trap();
    });
  }
  return 0;
}
