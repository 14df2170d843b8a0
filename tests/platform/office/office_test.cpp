#include <gmock/gmock.h>

#include "platform/files/file.h"
#include "platform/office/package.h"
#include "platform/office/shape.h"
#include "tests/support/office_tools.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using namespace office;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Package, HoldsLongMembersWithTheirRelationshipsAndEscapesData) {
  const TemporaryFolder folder;
  Package package;
  std::string expected;
  package.AddXml("a/main.xml", "drawing", [&](XmlStream& xml, Relationships& relationships) {
    EXPECT_EQ(relationships.AddHyperlink("http://a/?b&c"), relationships.AddHyperlink("http://a/?b&c"));
    xml.Open("r").Open("e").Set("t", "\"<\x01").Set("d", 0.5).Set("b", true).Close();
    expected = R"(<r><e t="&quot;&lt;" d="0.5" b="1"/>)";
    for (int i = 0; i < 30'000; ++i) {
      xml.Open("n").Text(std::to_string(i * 7919) + "&").Close();
      expected += "<n>" + std::to_string(i * 7919) + "&amp;</n>";
    }
  });
  package.Save(folder / "p.zip", "a/main.xml");

  EXPECT_THAT(ZipMembers(folder / "p.zip"),
              ElementsAre("[Content_Types].xml", "_rels/.rels", "a/_rels/main.xml.rels", "a/main.xml"));
  EXPECT_TRUE(ZipMember(folder / "p.zip", "a/main.xml").ends_with(expected + "</r>"));
  EXPECT_THAT(ZipMember(folder / "p.zip", "a/_rels/main.xml.rels"),
              HasSubstr(R"(Target="http://a/?b&amp;c" TargetMode="External")"));
  EXPECT_THAT([&] { Package().Save(folder / "none/p.zip", "a.xml"); }, FailsWith("p.zip"));
}

TEST(Shapes, KeepEachPictureOnceAndRefuseDamagedOnes) {
  const TemporaryFolder folder;
  for (const auto* name : {"a.bmp", "b.bmp", "c.jpg", "d.png"})
    OutputOf({"convert", "-size", "40x20", "gradient:red-blue", folder / name});
  WriteFile(folder / "cut.png", ReadFile(folder / "d.png").substr(0, 60));
  WriteFile(folder / "text.png", "no picture");
  ShapeResources resources;
  Shapes shapes(resources);

  const Picture* bitmap = shapes.AddPicture(folder / "a.bmp", {}).picture;
  EXPECT_EQ(bitmap->fileName, "image1.png");
  EXPECT_EQ(shapes.AddPicture(folder / "b.bmp", {}).picture, bitmap);
  EXPECT_EQ(shapes.AddPicture(folder / "c.jpg", {}).picture->bytes, ReadFile(folder / "c.jpg"));
  for (const auto* name : {"cut.png", "text.png", "gone.png"})
    EXPECT_THAT([&] { shapes.AddPicture(folder / name, {}); }, FailsWith(name));
  EXPECT_EQ(resources.pictures.All().size(), 2U);
  EXPECT_EQ(shapes.BackToFront().size(), 3U);
}

TEST(LinkTarget, IsAWellFormedAddress) {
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
  const std::pair<Color, ColorIndex> cases[] = {
      {63, kBlack},           {64, kDarkRed},     {200, kRed},      {65536, kYellow},
      {16776960, kTurquoise}, {16777215, kWhite}, {-1, kBlack},     {16777216, kBlack},
      {32896, kDarkYellow},   {8421376, kTeal},   {16711680, kBlue}};
  for (const auto& [color, index] : cases) EXPECT_EQ(NearestColorIndex(color), index) << color;
}

}  // namespace
}  // namespace norvex::test
