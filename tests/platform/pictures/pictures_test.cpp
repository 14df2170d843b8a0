/*
 * Runs inspection, decoding, PNG encoding and unwrapping on small two-coloured pictures that the
 * convert program makes for each case. Format and size found by inspection are checked beside the
 * pixels decoded from the same bytes. Wrapped builds a general field around such bytes, and
 * UnwrapPicture must give them back unchanged.
 */
#include "platform/pictures/picture_file.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using namespace std::string_literals;

// 32 by 16 pixels: red above, `lower` below.
std::string Picture(const std::string& format, const std::string& lower = "blue",
                    const std::string& space = "sRGB") {
  return OutputOf({"convert", "-size", "32x8", "xc:red", "xc:" + lower, "-append", "-colorspace", space,
                   "-quality", "100", format + ":-"});
}

// Levels may be 8 off, as JPEG is lossy even at full quality; alpha must be exactly 255.
auto IsColour(int red, int green, int blue) {
  const auto near = [](int level) { return testing::AllOf(testing::Ge(level - 8), testing::Le(level + 8)); };
  return testing::ElementsAre(near(red), near(green), near(blue), 255);
}

// A four byte length, low byte first, then the text. Only the lower two bytes are filled, so the
// text must stay under 65536 bytes.
std::string Counted(const std::string& text) {
  return std::string{static_cast<char>(text.size()), static_cast<char>(text.size() >> 8), 0, 0} + text;
}

std::string Wrapped(size_t headerSize, const std::string& data) {
  std::string field = "\x15\x1C"s + static_cast<char>(headerSize) + '\0';
  // A header size of 39 fills the field up to byte 47; 11 bytes for PBrush, two empty texts of 4
  // and a length of 4 then put the data at byte 70.
  field.resize(headerSize + 8, 'x');
  return field + Counted("PBrush\0"s) + Counted("") + Counted("") + Counted(data) + "presentation";
}

TEST(Pictures, EveryFormatIsKnownByContentAndDecoded) {
  const std::pair<std::string, PictureFormat> cases[] = {
      {Picture("bmp"), PictureFormat::kBmp},
      {Picture("bmp2"), PictureFormat::kBmp},
      {Picture("png8"), PictureFormat::kPng},
      {Picture("png48"), PictureFormat::kPng},
      {Picture("gif"), PictureFormat::kGif},
      {Picture("jpeg"), PictureFormat::kJpeg},
      {Picture("jpeg", "blue", "CMYK"), PictureFormat::kJpeg}};
  for (const auto& [bytes, format] : cases) {
    SCOPED_TRACE(bytes.substr(0, 16));
    const PictureInfo info = InspectPicture(bytes).value();
    EXPECT_EQ(std::tie(info.format, info.width, info.height), std::tuple(format, 32, 16));
    const std::vector<uint8_t> rgba = DecodePicture(bytes).rgba;
    ASSERT_EQ(rgba.size(), 32U * 16 * 4);
    // Red first and blue last also proves that rows run from the top down, though a BMP usually
    // stores its lowest row first.
    EXPECT_THAT(std::vector<int>(rgba.begin(), rgba.begin() + 4), IsColour(255, 0, 0));
    EXPECT_THAT(std::vector<int>(rgba.end() - 4, rgba.end()), IsColour(0, 0, 255));
  }
}

TEST(Pictures, TransparencySurvivesDecodingAndEncoding) {
  for (const char* format : {"png32", "gif"}) {
    const Bitmap bitmap = DecodePicture(Picture(format, "none"));
    EXPECT_EQ(bitmap.rgba[3], 255) << format;
    EXPECT_EQ(bitmap.rgba.back(), 0) << format;
    EXPECT_EQ(DecodePicture(EncodePng(bitmap)).rgba, bitmap.rgba) << format;
  }
}

TEST(Pictures, DamagedAndAbsurdPicturesAreRefused) {
  EXPECT_FALSE(InspectPicture("BMW sales figures for the third quarter"));
  EXPECT_FALSE(InspectPicture("\xFF\xD8\xFF\xE0 and no more"));
  EXPECT_THAT([] { DecodePicture(""); }, FailsWith("not a BMP"));
  EXPECT_THAT([] { DecodePicture(Picture("png").substr(0, 60)); }, FailsWith("damaged"));
  EXPECT_THAT([] { DecodePicture(Picture("bmp").substr(0, 200)); }, FailsWith("cut off"));
  // A width and height of 65535 would need some 17 billion bytes as RGBA.
  EXPECT_THAT([] { DecodePicture("GIF89a\xFF\xFF\xFF\xFF"); }, FailsWith("too large"));
}

TEST(Pictures, GeneralFieldsGiveTheirPictureWhereverItBegins) {
  const std::string png = Picture("png");
  EXPECT_EQ(UnwrapPicture(Wrapped(39, png)), png);
  EXPECT_EQ(UnwrapPicture(Wrapped(51, png)), png);
  EXPECT_EQ(UnwrapPicture(png), png);
  // Sixty bytes end before the data at byte 70; in the last field the lengths read as 0xFFFFFFFF,
  // far past its end.
  for (const std::string& field : {""s, Wrapped(39, "a spreadsheet"), Wrapped(39, png).substr(0, 60),
                                   "\x15\x1C\x04\0"s + std::string(40, '\xFF')}) {
    EXPECT_EQ(UnwrapPicture(field), "");
  }
}

}  // namespace
}  // namespace norvex::test
