/*
 * Recognises pictures by their first bytes, decodes them to RGBA and encodes RGBA as PNG.
 * InspectPicture() is the gate for the rest: DecodePicture() takes the format and size from it and
 * refuses what is too large before it makes room for pixels, and UnwrapPicture() tests with it
 * what it found in a field. The decoding itself is left to libpng, the JPEG reader or stb_image.
 */
#include "platform/pictures/picture_file.h"

#include <png.h>
#include <stb_image.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/pictures/jpeg.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"

namespace norvex {
namespace {

// An A4 page scanned at 600 dots to the inch has 35 million.
constexpr int64_t kMostPixels = 50'000'000;

// Bytes beyond the end read as 0.
uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t size) {
  // The bytes 2C 01 give 0x2C + (0x01 << 8) = 300. The size may be 4 at most, the width of the
  // result.
  uint32_t number = 0;
  for (size_t i = 0; i < size && offset + i < bytes.size(); ++i) {
    number |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
  }
  return number;
}

uint32_t BigEndian(std::string_view bytes, size_t offset) {
  return __builtin_bswap32(LittleEndian(bytes, offset, 4));
}

// Takes 64 bits so that an unsigned size from a file arrives unchanged: 0xFFFFFFFF is refused as
// 4294967295 and does not turn into -1.
std::optional<PictureInfo> Sized(PictureFormat format, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return std::nullopt;
  return PictureInfo{format, static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureInfo> InspectBmp(std::string_view bytes) {
  // The file header takes 14 bytes, and the header after it starts with its own size. The 12-byte
  // kind has 16-bit dimensions, the later ones 32-bit.
  const uint32_t headerSize = LittleEndian(bytes, 14, 4);
  if (headerSize == 12)
    return Sized(PictureFormat::kBmp, LittleEndian(bytes, 18, 2), LittleEndian(bytes, 20, 2));
  if (headerSize < 40 || headerSize > 124) return std::nullopt;
  // The height is negative when the rows are stored from the top.
  const int64_t height = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
  // The absolute value is taken in 64 bits, since that of -2147483648 does not fit into 32;
  // Sized() then refuses it.
  return Sized(PictureFormat::kBmp, LittleEndian(bytes, 18, 4), std::abs(height));
}

Bitmap DecodePng(std::string_view bytes) {
  png_image png{.version = PNG_IMAGE_VERSION};
  const Finally release([&png] { png_image_free(&png); });
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    png.format = PNG_FORMAT_RGBA;
    // Without this, libpng takes 16-bit samples that come with no gamma for linear light, and the
    // picture turns out too bright. It has to be set before the read is finished.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap{static_cast<int>(png.width), static_cast<int>(png.height),
                  std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
    if (png_image_finish_read(&png, nullptr, bitmap.rgba.data(), 0, nullptr)) return bitmap;
  }
  throw Error("the PNG picture is damaged: {}", static_cast<const char*>(png.message));
}

// The decoder would fill in black for the rows that a cut-off file lacks.
void CheckBmpIsWhole(std::string_view bytes, const PictureInfo& info) {
  const bool hasOldHeader = LittleEndian(bytes, 14, 4) == 12;
  const uint32_t compression = hasOldHeader ? 0 : LittleEndian(bytes, 30, 4);
  if (compression == 1 || compression == 2) throw Error("run-length encoded BMP pictures are not supported");
  const uint64_t bitsPerPixel = LittleEndian(bytes, hasOldHeader ? 24 : 28, 2);
  // A lower bound, as the padding of rows is not counted: 10 by 5 pixels of 24 bits that start at
  // byte 54 need 54 + 24 * 10 / 8 * 5 = 204 bytes.
  const uint64_t leastSize = LittleEndian(bytes, 10, 4) + bitsPerPixel * info.width / 8 * info.height;
  if (bytes.size() < leastSize) throw Error("the BMP picture is damaged: it is cut off");
}

Bitmap DecodeBmpOrGif(std::string_view bytes) {
  Bitmap bitmap;
  // The 4 asks for RGBA whatever the file holds. DecodePicture() has already refused more bytes
  // than an int can count.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                            &bitmap.width, &bitmap.height, nullptr, 4),
      stbi_image_free);
  if (!pixels) throw Error("the picture is damaged");
  bitmap.rgba.assign(pixels.get(), pixels.get() + size_t{4} * bitmap.width * bitmap.height);
  return bitmap;
}

}  // namespace

std::optional<PictureInfo> InspectPicture(std::string_view bytes) {
  if (bytes.starts_with("BM")) return InspectBmp(bytes);
  // The signature takes 8 bytes, then come the length and the name of the first chunk, so the
  // width is at 16 and the height at 20.
  if (bytes.starts_with("\x89PNG\r\n\x1A\n") && bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
    return Sized(PictureFormat::kPng, BigEndian(bytes, 16), BigEndian(bytes, 20));
  }
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
    return Sized(PictureFormat::kGif, LittleEndian(bytes, 6, 2), LittleEndian(bytes, 8, 2));
  }
  if (!bytes.starts_with("\xFF\xD8\xFF")) return std::nullopt;
  try {
    return InspectJpeg(bytes);
  } catch (const Error&) {
    return std::nullopt;
  }
}

Bitmap DecodePicture(std::string_view bytes) {
  const std::optional<PictureInfo> info = InspectPicture(bytes);
  if (!info) throw Error("not a BMP, PNG, JPEG or GIF picture");
  // Multiplied in 64 bits, since 60000 by 60000 pixels would overflow an int.
  if (int64_t{info->width} * info->height > kMostPixels || bytes.size() > INT_MAX) {
    throw Error("the picture is too large: {} by {} pixels", info->width, info->height);
  }
  if (info->format == PictureFormat::kJpeg) return DecodeJpeg(bytes);
  if (info->format == PictureFormat::kPng) return DecodePng(bytes);
  if (info->format == PictureFormat::kBmp) CheckBmpIsWhole(bytes, *info);
  return DecodeBmpOrGif(bytes);
}

std::string EncodePng(const Bitmap& bitmap) {
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(bitmap.width),
                .height = static_cast<png_uint_32>(bitmap.height),
                .format = PNG_FORMAT_RGBA};
  // An upper bound, so that one pass is enough; the write then sets the size to the bytes really
  // used.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, bitmap.rgba.data(), 0, nullptr)) {
    throw Error("cannot encode the picture: {}", static_cast<const char*>(png.message));
  }
  bytes.resize(size);
  return bytes;
}

// The result is a view into the field and lives no longer than it. A field without the header is
// tried as a picture itself.
std::string_view UnwrapPicture(std::string_view generalField) {
  std::string_view data = generalField;
  if (generalField.starts_with("\x15\x1C")) {
    // After the header: a version, a format, and the class, topic, item and data, each led by its length.
    uint64_t offset = LittleEndian(generalField, 2, 2) + 8;
    // With a header size of 33 the texts start at 41; a class of 7 bytes and an empty topic and
    // item lead to 60, and the data starts at 64. The offset has 64 bits, so large lengths cannot
    // wrap it around.
    for (int text = 0; text < 3; ++text) offset += uint64_t{4} + LittleEndian(generalField, offset, 4);
    if (offset + 4 > generalField.size()) return {};
    data = generalField.substr(offset + 4, LittleEndian(generalField, offset, 4));
  }
  return InspectPicture(data) ? data : std::string_view();
}

}  // namespace norvex
