/*
 * Makes a PDF image object from a picture's bytes. A JPEG of one or three components goes in as it
 * is, while other pictures are decoded to RGBA and stored as compressed samples, with any
 * transparency in a soft mask of its own.
 */
#include "platform/pdf/images.h"

#include "platform/pictures/picture_file.h"

namespace norvex::pdf {
namespace {

Object AsImage(Object stream, int width, int height, int components) {
  Object entries = stream.getDict();
  entries.replaceKey("/Subtype", Name("/Image"));
  entries.replaceKey("/Width", Object::newInteger(width));
  entries.replaceKey("/Height", Object::newInteger(height));
  entries.replaceKey("/ColorSpace", Name(components == 1 ? "/DeviceGray" : "/DeviceRGB"));
  entries.replaceKey("/BitsPerComponent", Object::newInteger(8));
  return stream;
}

// Picks `count` neighbouring channels, from `first` on, out of each four-byte pixel: for 2 pixels,
// (0, 3) yields 6 bytes of colour and (3, 1) yields 2 of alpha.
std::string Channels(const Bitmap& bitmap, size_t first, size_t count) {
  std::string samples(bitmap.rgba.size() / 4 * count, '\0');
  char* sample = samples.data();
  for (size_t pixel = 0; pixel < bitmap.rgba.size(); pixel += 4) {
    for (size_t i = 0; i < count; ++i) *sample++ = static_cast<char>(bitmap.rgba[pixel + first + i]);
  }
  return samples;
}

Object FromBitmap(Document& document, const Bitmap& bitmap) {
  Object image = AsImage(document.CompressedStream(Channels(bitmap, 0, 3)), bitmap.width, bitmap.height, 3);
  const std::string alpha = Channels(bitmap, 3, 1);
  // The mask is written only when some pixel is not fully opaque.
  if (alpha.find_first_not_of('\xFF') != std::string::npos) {
    image.getDict().replaceKey("/SMask",
                               AsImage(document.CompressedStream(alpha), bitmap.width, bitmap.height, 1));
  }
  return image;
}

}  // namespace

Object MakeImage(Document& document, std::string_view bytes) {
  const std::optional<PictureInfo> info = InspectPicture(bytes);
  // Readers disagree about CMYK, so such a JPEG is decoded like the other formats.
  if (!info || (info->jpegComponents != 1 && info->jpegComponents != 3))
    return FromBitmap(document, DecodePicture(bytes));
  // The stream's data is the file itself, still coded, so the filter entry has to say how to
  // decode it.
  Object image = AsImage(document.Stream(bytes), info->width, info->height, info->jpegComponents);
  image.getDict().replaceKey("/Filter", Name("/DCTDecode"));
  return image;
}

}  // namespace norvex::pdf
