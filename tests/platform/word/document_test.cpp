/*
 * Draws one gallery of shapes, saves it as DOCX, RTF and HTML, and checks both the raw markup and,
 * for the first two, the pages as rendered through a PDF. The fixture fills its document in the
 * constructor, so a test starts with three finished sections and has only to save them. Another
 * test fills a second document while it is already being saved and expects the same content. The
 * hatch test at the end needs no document and checks the geometry of the strokes alone.
 */
#include "platform/word/document.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/text/strings.h"
#include "platform/word/hatch.h"
#include "tests/support/office_tools.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using namespace office;
using testing::AllOf;
using testing::Contains;
using testing::DoubleNear;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using word::SaveFormat;

// Red sits in the low byte here, whereas the rendered pages report it in the high byte: kRed is
// 0x0000FF and is read back as 0xFF0000.
constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0xFF0000;

// Three pages, of which the second is blank, with margins of 20 points.
class Gallery : public testing::Test {
 protected:
  Gallery() {
    // The picture has to exist before Fill runs, because Draw adds it from this folder.
    OutputOf({"convert", "-size", "8x8", "xc:blue", folder_ / "blue.bmp"});
    Fill(document_);
  }

  // `startSaving` runs once the page is set up.
  void Fill(
      word::Document& document, const std::function<void()>& startSaving = [] {}) {
    document.pageSetup = {.pageWidth = 500, .pageHeight = 300, .margins = {20, 20, 20, 20}};
    document.pageSetup.orientation = word::Orientation::kLandscape;
    // Called after the page setup and before the first shape, so a save started here sees the
    // final page size and none of the content yet.
    startSaving();
    document.SetShapesDefaultProperties({.line = {.visible = false}, .textFrame = {.margins = {}}});
    Draw(document.Shapes());
    // Two sections are added in a row and only the second is drawn on, which leaves page 2 blank.
    document.AddSection();
    document.AddSection();
    Draw(document.Shapes());
  }

  void Draw(Shapes& shapes) {
    Shape& text = shapes.AddTextBox({0, 0, 200, 24});
    // A control character, braces, a backslash, markup signs and an emoji put the escaping of the
    // three formats to the test at once.
    text.textFrame.text = "Жук\x01 {ż}\\ <&>\nsecond 😀";
    text.textFrame.lineHeight = 12;
    text.fill.foreColor = kGreen;
    text.hyperlink = "http://a.org/?x&y";
    shapes.AddPicture(folder_ / "blue.bmp", {300, 0, 40, 40});
    shapes.AddShape(ShapeType::kRectangle, {0, 200, 60, 60}).fill = {.pattern = Pattern::kGrid};
    shapes.AddLine(0, 150, 200, 150).line = {.color = kBlue, .dashStyle = DashStyle::kDashDot, .weight = 4};
    // Added last and then sent to the back, so the text box and the picture show only if the
    // stacking order is honoured.
    Shape& ground = shapes.AddShape(ShapeType::kRoundedRectangle, {-10, -10, 400, 100});
    ground.fill.foreColor = kRed;
    ground.adjustment = 0.1;
    shapes.SendToBack(ground);
  }

  std::string Save(SaveFormat format) {
    document_.SaveAs(folder_ / "gallery." + std::string(word::ExtensionOf(format)), format);
    return document_.FullName();
  }

  void ExpectRendered(const std::string& path) {
    const std::string pdf = ConvertToPdf(path);
    const auto hasTheText = AllOf(HasSubstr("Жук {ż}\\ <&>"), HasSubstr("second"));
    EXPECT_THAT(PdfPageTexts(pdf), testing::ElementsAre(hasTheText, "", hasTheText));
    EXPECT_THAT(PdfPageSize(pdf), testing::Pair(DoubleNear(500, 0.1), DoubleNear(300, 0.1)));

    // Points are page coordinates, the shape's own plus the margin of 20. The ground therefore
    // starts at (10, 10), where its rounding leaves white paper, and the line drawn at y = 150 is
    // found at 170.
    const RenderedPage page(pdf, 3);
    EXPECT_EQ(page.ColorAt(210, 30), 0x00FF00) << "the text box over the ground";
    EXPECT_EQ(page.ColorAt(340, 40), 0x0000FF) << "the picture over the ground";
    EXPECT_EQ(page.ColorAt(100, 80), 0xFF0000) << "the ground";
    EXPECT_EQ(page.ColorAt(10, 10), 0xFFFFFF) << "its rounded corner";
    EXPECT_EQ(page.ColorAt(24, 170), 0x0000FF) << "the line";
  }

  // Members are built in the order of declaration: the document takes the options, so it must stay
  // below them.
  const TemporaryFolder folder_;
  word::Options options_;
  word::Document document_{options_};
};

TEST_F(Gallery, IsAValidDocxThatHoldsItsPictureOnce) {
  const std::string path = Save(SaveFormat::kDocument);
  EXPECT_TRUE(IsValidOpenXml(path));
  EXPECT_THAT(ZipMembers(path), Contains(StartsWith("word/media/")).Times(1));
  EXPECT_THAT(ZipMember(path, "word/_rels/document.xml.rels"), HasSubstr("http://a.org/?x&amp;y"));
  // The adjustment of 0.1 is written as 10000 here, in units of 1/100000; the RTF test finds it as
  // 2160, in units of 1/21600.
  EXPECT_THAT(ZipMember(path, "word/document.xml"),
              AllOf(HasSubstr("a:hlinkClick"), HasSubstr(R"("dashDot")"),
                    HasSubstr(R"(pattFill prst="lgGrid")"), HasSubstr("val 10000")));
  ExpectRendered(path);
}

TEST_F(Gallery, IsRtfInPlainAscii) {
  const std::string path = Save(SaveFormat::kRtf);
  // The emoji U+1F600 goes out as its surrogates D83D and DE00 in signed 16-bit form: 55357 -
  // 65536 = -10179 and 56832 - 65536 = -8704.
  EXPECT_THAT(ReadFile(path),
              AllOf(HasSubstr(R"(\u-10179?\u-8704?)"), HasSubstr(R"(HYPERLINK "http://a.org/?x&y")"),
                    HasSubstr(R"(lineDashing}{\sv 8})"), HasSubstr(R"(adjustValue}{\sv 2160})"),
                    HasSubstr("pVerticies"), Not(HasSubstr("\x01"))));
  ExpectRendered(path);
}

TEST_F(Gallery, IsOneWellFormedHtmlFile) {
  const std::string path = Save(SaveFormat::kHtml);
  const auto query = [&](const std::string& xpath) {
    return std::string(Trim(OutputOf({"xmllint", "--xpath", xpath, path}), "\n"));
  };
  // The digits are three counts side by side: 3 pages, 1 stored image and 2 uses of it, on the
  // first page and the third.
  EXPECT_EQ(query("concat(count(//svg), count(//image), count(//use))"), "312");
  EXPECT_EQ(query("string(//svg[3]/a[@href='http://a.org/?x&y']/text[@x='20.000'])"), "Жук {ż}\\ <&>");
  // The first element of the page must be the ground, since later ones are painted over it.
  EXPECT_EQ(query("string(//svg[3]/*[1]/@fill)"), "#FF0000");
}

// What a file holds, apart from the times at which the members of a package were written.
std::string ContentOf(const std::string& path) {
  if (!path.ends_with(".docx")) return ReadFile(path);
  std::string content;
  for (const std::string& member : ZipMembers(path)) content += member + "\n" + ZipMember(path, member);
  return content;
}

TEST_F(Gallery, SavedAsItGoesItHoldsOnlyTheLastPageAndWritesTheSameFile) {
  const TemporaryFolder other;
  for (const SaveFormat format : {SaveFormat::kDocument, SaveFormat::kRtf, SaveFormat::kHtml}) {
    SCOPED_TRACE(static_cast<int>(format));
    const std::string whole = Save(format);
    const std::string path = other / FileNameOf(whole);
    word::Document document(options_);
    // The save starts inside Fill, before the shapes are drawn, so the pages pass through the
    // writer while the document grows.
    Fill(document, [&] { document.StartSaveAs(path, format); });
    // Finished sections are let go: one remains in memory while the count still says three.
    EXPECT_EQ(document.Sections().size(), 1U);
    EXPECT_EQ(document.SectionCount(), 3);
    // Until the save is completed, the document accepts no other path than the one it was started
    // with.
    EXPECT_THAT([&] { document.SaveAs(other / "elsewhere", format); }, FailsWith("being saved as"));
    document.SaveAs(path, format);
    EXPECT_EQ(ContentOf(path), ContentOf(whole));
    // Once completed, not even the same path works again, because the earlier pages are no longer
    // held.
    EXPECT_THAT([&] { document.SaveAs(path, format); }, FailsWith("have gone into"));
  }
}

TEST_F(Gallery, StaysValidWithAbsurdValues) {
  for (const double length : {-1e300, 1e300, std::nan("")}) {
    Shape& text = document_.Shapes().AddTextBox({length, length, length, length});
    text.textFrame = {
        .text = "\xFF", .font = {.name = std::string(99, '"'), .size = length}, .lineHeight = length};
    text.line = {.weight = length};
    text.fill.pattern = Pattern::kDiamond;
  }
  document_.pageSetup.pageHeight = 1e9;
  EXPECT_TRUE(IsValidOpenXml(Save(SaveFormat::kDocument)));
  // The page is 1e9 high and the hatched shapes up to 1e300 wide, so a stroke count that grew with
  // the size would break this limit.
  for (const SaveFormat format : {SaveFormat::kRtf, SaveFormat::kHtml})
    EXPECT_LT(ReadFile(Save(format)).size(), 1'000'000U);
}

TEST(Hatch, StaysInsideARoundShape) {
  // A corner adjustment of 0.5 on a square of 60 gives a radius of 30, which makes the shape a
  // circle around (30, 30). The strokes must begin and end on that circle to within 1, and run
  // down to the right with equal steps in x and y.
  const Shape circle{.type = ShapeType::kRoundedRectangle,
                     .frame = {0, 0, 60, 60},
                     .fill = {.pattern = Pattern::kDownwardDiagonal},
                     .adjustment = 0.5};
  const auto strokes = word::HatchOf(circle);
  EXPECT_GT(strokes.size(), 10U);
  for (const word::Stroke& stroke : strokes) {
    EXPECT_NEAR(std::hypot(stroke.startX - 30, stroke.startY - 30), 30, 1);
    EXPECT_NEAR(std::hypot(stroke.endX - 30, stroke.endY - 30), 30, 1);
    EXPECT_NEAR(stroke.endX - stroke.startX, stroke.endY - stroke.startY, 1e-9);
  }
}

}  // namespace
}  // namespace norvex::test
