/*
 * Writes office packages, archives and markup, then reads them back with tools that share no code
 * with the writers, such as unzip and bsdtar. The tests go from the whole package down to the XML
 * stream and the zip archive under it, where sizes beyond 16 and 32 bits are tried. The last ones
 * cover pictures, link addresses and colours. Each test that needs files makes its own temporary
 * folder, so they can run in any order.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/office/package.h"
#include "platform/office/shape.h"
#include "platform/office/zip_archive.h"
#include "tests/support/office_tools.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using namespace office;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Package, HoldsLongMembersWithTheirRelationshipsAndEscapesData) {
  const TemporaryFolder folder;
  Package package(folder / "p.zip");
  XmlStream& xml = package.StartXml("a/main.xml", "drawing");
  // The same address added twice must give the same relationship.
  EXPECT_EQ(package.Related().AddHyperlink("http://a/?b&c"), package.Related().AddHyperlink("http://a/?b&c"));
  // The control character is expected to vanish from the attribute, since XML 1.0 cannot hold it
  // even when escaped.
  xml.Open("r").Open("e").Set("t", "\"<\x01").Set("d", 0.5).Set("b", true).Close();
  std::string expected = R"(<r><e t="&quot;&lt;" d="0.5" b="1"/>)";
  for (int i = 0; i < 30'000; ++i) {
    xml.Open("n").Text(std::to_string(i * 7919) + "&").Close();
    expected += "<n>" + std::to_string(i * 7919) + "&amp;</n>";
  }
  package.AddXml("b.xml", "drawing", [](XmlStream& other, Relationships&) { other.Empty("b"); });
  package.Save("a/main.xml");

  EXPECT_THAT(ZipMembers(folder / "p.zip"), ElementsAre("[Content_Types].xml", "_rels/.rels",
                                                        "a/_rels/main.xml.rels", "a/main.xml", "b.xml"));
  EXPECT_TRUE(ZipMember(folder / "p.zip", "a/main.xml").ends_with(expected + "</r>"));
  EXPECT_TRUE(
      OutputOf({"sh", "-c", "bsdtar -xOf - a/main.xml <" + folder / "p.zip"}).ends_with(expected + "</r>"));
  EXPECT_THAT(ZipMember(folder / "p.zip", "a/_rels/main.xml.rels"),
              HasSubstr(R"(Target="http://a/?b&amp;c" TargetMode="External")"));
  EXPECT_THAT([&] { Package(folder / "none/p.zip"); }, FailsWith("p.zip"));
  // The temporary package dies at the end of this statement without having been saved, and must
  // leave no file behind.
  Package(folder / "dropped.zip").StartXml("a.xml", "drawing").Open("a");
  EXPECT_EQ(FindFile(folder / "dropped.zip"), std::nullopt);
}

// Long markup between two tags would otherwise wait in memory for the end of the element.
TEST(XmlStream, HandsOnLongTextInPieces) {
  std::vector<size_t> pieces;
  XmlStream xml([&](std::string_view piece) { pieces.push_back(piece.size()); });
  xml.Open("t");
  for (int i = 0; i < 100'000; ++i) xml.Text("a&").Raw("<b/>");
  // Counted before Finish(), so that these are the pieces handed on while the element was still
  // open.
  const size_t before = pieces.size();
  xml.Finish();
  EXPECT_GT(before, 10U);
  EXPECT_LT(*std::ranges::max_element(pieces), 100'000U);
  // The 3 is the opening tag and the 4 the closing one, which Finish() adds. Each round gives 10:
  // six for the a with its escaped ampersand and four for the raw tag.
  EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), size_t{0}), 3 + 100'000 * 10 + 4);
}

// Beyond what 16 and 32 bits can count, the directory at the end needs 64. unzip reads the sizes from it.
TEST(ZipArchive, HoldsMoreMembersAndLargerOnesThanTheShortFormCounts) {
  const TemporaryFolder folder;
  const std::string path = folder / "large.zip";
  // More than the 65,535 members that a 16-bit count can hold.
  constexpr int kMembers = 70'000;
  ZipArchive archive(path);
  for (int member = 0; member < kMembers; ++member) {
    archive.StartMember(fmt::format("m{}", member));
    archive.Write(std::to_string(member));
  }
  archive.StartMember("zeros");
  const std::string zeros(1 << 20, '\0');
  // 4096 pieces of 1 MiB make 2^32 bytes, one more than 32 bits can express, so 4097 are surely
  // past the limit.
  for (int piece = 0; piece < 4097; ++piece) archive.Write(zeros);
  archive.Add("last", [](const ZipArchive::Sink& sink) { sink("end"); });
  archive.Close();

  EXPECT_EQ(ZipMember(path, "m69999") + ZipMember(path, "last"), "69999end");
  // The digits written are 10 of one, 90 of two, 900 of three, 9000 of four and 60,000 of five:
  // 338,890 bytes. The 3 is the text of the last member.
  EXPECT_THAT(
      OutputOf({"unzip", "-Zt", path}),
      HasSubstr(fmt::format("{} files, {} bytes uncompressed", kMembers + 2, (4097LL << 20) + 3 + 338'890)));
}

// A reader of a stream meets the sizes only after the data, so the header before it must say how wide they
// are.
TEST(ZipArchive, AMemberThatMayPass4GBSaysSoBeforeItsData) {
  using namespace std::string_literals;
  const TemporaryFolder folder;
  const std::string path = folder / "stream.zip";
  ZipArchive archive(path);
  archive.StartMember("large", ZipArchive::Size::kMayPass4GB);
  archive.Write("may grow");
  archive.Add("small", [](const ZipArchive::Sink& sink) { sink("stays small"); });
  archive.Close();

  const std::string bytes = ReadFile(path);
  // The search starts behind the first signature, so it finds the header of the second member.
  const size_t second = bytes.find("PK\x03\x04", 4);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(bytes.substr(4, 2), "\x2d\0"s);  // version 4.5
  // Both 32-bit sizes are filled with ones, which sends a reader to the extra field for the real
  // values.
  EXPECT_EQ(bytes.substr(18, 8), std::string(8, '\xFF'));
  EXPECT_EQ(bytes.substr(28, 2), "\x14\0"s);
  // The extra field follows the 30 bytes of the header and the five letters of the name. It has
  // the tag 1, a length of 16 and two 64-bit sizes, still zero because the data is yet to come.
  EXPECT_EQ(bytes.substr(30 + 5, 20), "\x01\0\x10\0"s + std::string(16, '\0'));
  EXPECT_EQ(bytes.substr(second + 4, 2), "\x14\0"s);  // version 2.0
  EXPECT_EQ(bytes.substr(second + 28, 2), "\0\0"s);
  EXPECT_EQ(OutputOf({"sh", "-c", "bsdtar -xOf - large small <" + path}), "may growstays small");
  EXPECT_EQ(ZipMember(path, "large") + ZipMember(path, "small"), "may growstays small");
}

TEST(Shapes, KeepEachPictureOnceAndRefuseDamagedOnes) {
  const TemporaryFolder folder;
  for (const auto* name : {"a.bmp", "b.bmp", "c.jpg", "d.png"})
    OutputOf({"convert", "-size", "40x20", "gradient:red-blue", folder / name});
  // Sixty bytes keep the PNG signature and the header but not the whole image, so looking at the
  // start alone would not reveal the damage.
  WriteFile(folder / "cut.png", ReadFile(folder / "d.png").substr(0, 60));
  WriteFile(folder / "text.png", "no picture");
  ShapeResources resources;
  Shapes shapes(resources);

  const Picture* bitmap = shapes.AddPicture(folder / "a.bmp", {}).picture;
  EXPECT_EQ(bitmap->fileName, "image1.png");
  // The pointers are compared: equal content from another file must give the very same picture.
  EXPECT_EQ(shapes.AddPicture(folder / "b.bmp", {}).picture, bitmap);
  EXPECT_EQ(shapes.AddPicture(folder / "c.jpg", {}).picture->bytes, ReadFile(folder / "c.jpg"));
  for (const auto* name : {"cut.png", "text.png", "gone.png"})
    EXPECT_THAT([&] { shapes.AddPicture(folder / name, {}); }, FailsWith(name));
  // The two bitmaps share one picture and the JPEG is the other, but each successful call adds a
  // shape. The three refused files leave neither.
  EXPECT_EQ(resources.pictures.All().size(), 2U);
  EXPECT_EQ(shapes.BackToFront().size(), 3U);
}

TEST(LinkTarget, IsAWellFormedAddress) {
  // Escapes that are already valid stay as they are, while a percent sign without two hex digits
  // becomes %25. Other characters are escaped by their UTF-8 bytes, and Windows paths turn into
  // file addresses, with the host kept for a network path.
  const std::pair<std::string, std::string> cases[] = {
      {"http://a.org/x?y=1&z=%20#top", "http://a.org/x?y=1&z=%20#top"},
      {"http://a.org/50% \"é\"\x01", "http://a.org/50%25%20%22%C3%A9%22%01"},
      {"C:\\My Files\\a.pdf", "file:///C:/My%20Files/a.pdf"},
      {"\\\\host\\a.pdf", "file://host/a.pdf"},
      {"", ""},
  };
  for (const auto& [address, target] : cases) EXPECT_EQ(LinkTarget(address), target);
}

TEST(ColorIndex, IsTheNearestAsOneInteger) {
  using enum ColorIndex;
  // Red is the lowest byte, and the distance is taken between whole integers, not by component. So
  // 65536, a faint blue, is yellow, as 65535 is one away. 64 lies midway between 0 and 128 and
  // goes to the darker red, and numbers outside 24 bits give black.
  const std::pair<Color, ColorIndex> cases[] = {
      {63, kBlack},           {64, kDarkRed},     {200, kRed},      {65536, kYellow},
      {16776960, kTurquoise}, {16777215, kWhite}, {-1, kBlack},     {16777216, kBlack},
      {32896, kDarkYellow},   {8421376, kTeal},   {16711680, kBlue}};
  for (const auto& [color, index] : cases) EXPECT_EQ(NearestColorIndex(color), index) << color;
}

}  // namespace
}  // namespace norvex::test
