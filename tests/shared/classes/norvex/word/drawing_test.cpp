/*
 * Checks how a report's objects become shapes in a Word document: their place, size, pens, fills,
 * pictures and order, and the pages that hold them. Most tests describe a report, call Draw() and
 * compare the shapes it returns, in drawing order, with numbers in points. Some read the saved
 * file instead, where the finished pages and the cropping of pictures can be seen. The last test
 * feeds preview rows to SavePreview, whose positions are in pixels, at 0.75 points each. A test
 * that draws more than once takes a new writer each time.
 */
#include <algorithm>
#include <regex>

#include "tests/shared/classes/norvex/word/word_fixture.h"
#include "tests/support/office_tools.h"
#include "tests/support/reports/fake_preview.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using office::DashStyle;
using office::Pattern;
using office::ShapeType;
using testing::ElementsAre;
using testing::HasSubstr;
using WordDrawing = WordTest;

// Matches a frame by its four fields in the order of their declaration, each within 0.01 points,
// so that rounding in the conversions does no harm.
auto IsAt(double left, double top, double width, double height) {
  const auto near = [](double value) { return testing::DoubleNear(value, 0.01); };
  return testing::FieldsAre(near(left), near(top), near(width), near(height));
}

// The picture is twice as wide as high, so a test can tell a stretched frame from one that kept
// its shape. At 0.75 points a pixel it measures 30 x 15 points.
void WritePicture(const ReportBuilder& report) {
  OutputOf({"convert", "-size", "40x20", "xc:red", report.Folder() / "a.png"});
}

TEST_F(WordDrawing, ThePageHasTheReportsPaperAndThePrintersOffsets) {
  report.Header("EXPR", "ORIENTATION=1\r\nPAPERSIZE=5").Detail(12, {Label("a")});
  Draw();
  const word::PageSetup& page = word_->ActiveDocument()->pageSetup;
  // Paper code 5 becomes Word's 4, and landscape swaps the sides, so the width is 14 inches, or
  // 1008 points, and the height 8.5 inches, or 612.
  EXPECT_THAT(page, testing::FieldsAre(4, 14 * 72, 8.5 * 72, word::Orientation::kLandscape, testing::_));
  EXPECT_EQ(page.margins.left, writer_->Page().nLeftMargin);
  EXPECT_GT(page.margins.top, 0);
  EXPECT_EQ(page.margins.top, writer_->Page().nPhysicalPaperTopMargin);
  // The bottom margin is not taken from a measure of its own: it repeats the top one.
  EXPECT_EQ(page.margins.bottom, page.margins.top);
}

// The pages before the last have gone into the file by the end of the run, whatever its format.
TEST_F(WordDrawing, WordHoldsOnlyTheLastPageOfALongReport) {
  report.Numbered(12).Detail(200, {Field("'row ' + TRANSFORM(id)")});
  // Each format has a mark that occurs once for a page, so counting the marks in the file counts
  // its pages.
  const std::pair<int, std::string> cases[] = {{0, "<w:sectPr>"}, {cnRTF, "\\sectd"}, {cnHTML, "<svg"}};
  for (const auto& [format, pageStart] : cases) {
    NewWriter();
    writer_->nSaveAsFileType = format;
    Draw();
    const word::Document& document = *word_->ActiveDocument();
    // SectionCount() includes the sections that have already gone into the file, while Sections()
    // holds those still in memory. With more than two pages the difference is sure to show.
    ASSERT_GT(document.SectionCount(), 2) << format;
    EXPECT_EQ(document.Sections().size(), 1U) << format;
    const std::string content =
        format == 0 ? ZipMember(writer_->OutputPath(), "word/document.xml") : ReadFile(writer_->OutputPath());
    int pages = 0;
    // The search goes on one character after the last hit, so the same mark is not counted twice.
    for (size_t at = content.find(pageStart); at != std::string::npos; at = content.find(pageStart, at + 1))
      ++pages;
    EXPECT_EQ(pages, document.SectionCount()) << format;
    EXPECT_THAT(content, testing::AllOf(HasSubstr("row 2"), HasSubstr("row 12"))) << format;
  }
}

TEST_F(WordDrawing, BoxesAndLinesKeepTheirPensAndFills) {
  // The variants share this opaque box, and each Set works on a result of its own, so a change for
  // one shape does not reach the next.
  const Record box = Box(50, 20).Set("MODE", 0);
  report.Detail(30, {box.Set("OFFSET", 20).Set("PENPAT", 3).Set("PENSIZE", 4).Pen(1, 2, 3),
                     box.Set("FILLPAT", 1).Set("PENPAT", 0), box.Set("FILLPAT", 7).Set("MODE", 1),
                     box.Fill(255, 0, 0).Set("FILLPAT", 2),
                     HorizontalLine(80)
                         .At(5, 7)
                         .Set("PENPAT", 1)
                         .Set("MODE", 1)
                         .Comment("HyperLink='http://a.org/' + 'b c'"),
                     VerticalLine(20).At(5, 7).Set("PENPAT", 0).Comment("HyperLink='javascript:x()'")});
  const auto shapes = Draw();
  ASSERT_EQ(shapes.size(), 6U);
  EXPECT_EQ(shapes[0]->type, ShapeType::kRoundedRectangle);
  EXPECT_DOUBLE_EQ(shapes[0]->adjustment, 0.1);
  // Colours keep red in the lowest byte, so the pen 1, 2, 3 becomes 0x030201. A pen of 4 pixels is
  // 3 points wide.
  EXPECT_THAT(shapes[0]->line, testing::FieldsAre(true, 0x030201, DashStyle::kDashDot, 3, 0));
  EXPECT_FALSE(shapes[0]->fill.Shows());
  EXPECT_THAT(shapes[1]->fill, testing::FieldsAre(true, kWhite, kWhite, std::nullopt, 0));
  EXPECT_FALSE(shapes[1]->line.Shows());
  // MODE 1 makes the pattern half transparent, hence the 0.5, where the opaque boxes have 0.
  EXPECT_THAT(shapes[2]->fill, testing::FieldsAre(true, kBlack, kWhite, Pattern::kDiamond, 0.5));
  EXPECT_THAT(shapes[3]->fill, testing::FieldsAre(true, 255, kWhite, Pattern::kHorizontal, 0));
  EXPECT_THAT(shapes[4]->frame, IsAt(5, 7, 80, 0));
  EXPECT_THAT(shapes[4]->line, testing::FieldsAre(true, kBlack, DashStyle::kDot, 0.75, 0));
  // The link is an expression that is evaluated first, and then the space in 'b c' is escaped as
  // %20.
  EXPECT_EQ(shapes[4]->hyperlink, "http://a.org/b%20c");
  EXPECT_THAT(shapes[5]->frame, IsAt(5, 7, 0, 20));
  EXPECT_FALSE(shapes[5]->line.Shows());
  // A javascript link is dropped, but the line itself is still drawn.
  EXPECT_EQ(shapes[5]->hyperlink, "");
}

TEST_F(WordDrawing, TitleFramesCountFromTheBottomMarginAndWholePagesLoseThePrintersOffset) {
  // The box and the line reach from the title into the detail band.
  report.Header("BOTMARGIN", 900)
      .Title(20, {Box(50, 60).At(1, 4), VerticalLine(60).At(2, 5), Label("title").At(3, 6)})
      .Detail(80, {Label("detail").At(4, 7)});
  std::vector<double> onPrintableArea;
  // The order matters: the pass without whole pages stores the positions that the second pass
  // measures against.
  for (const bool isWholePage : {false, true}) {
    SCOPED_TRACE(isWholePage);
    report.Header("TOP", isWholePage);
    NewWriter();
    std::vector<const office::Shape*> shapes = Draw();
    ASSERT_EQ(shapes.size(), 4U);
    // The objects have the left positions 1 to 4, so after sorting, the index tells which is
    // which, whatever order they were drawn in: box, line, title label, detail label.
    std::ranges::sort(shapes, {}, [](const office::Shape* shape) { return shape->frame.left; });
    std::vector<double> tops;
    for (const office::Shape* shape : shapes) tops.push_back(shape->frame.top);
    const PageMetrics& page = writer_->Page();
    // The box and the line that cross into the detail band count from the bottom margin less the
    // printer's offset, in both passes. The title's label keeps its own 6 when the page is not
    // whole.
    EXPECT_NEAR(tops[0], page.nBottomMargin - page.nPhysicalPaperTopMargin + 4, 0.01);
    EXPECT_NEAR(tops[1], page.nBottomMargin - page.nPhysicalPaperTopMargin + 5, 0.01);
    if (!isWholePage) {
      EXPECT_NEAR(tops[2], 6, 0.01);
      onPrintableArea = tops;
    } else {
      // On whole pages the labels move up by the printer's offset.
      EXPECT_NEAR(tops[2], onPrintableArea[2] - page.nPhysicalPaperTopMargin, 0.01);
      EXPECT_NEAR(tops[3], onPrintableArea[3] - page.nPhysicalPaperTopMargin, 0.01);
    }
  }
}

TEST_F(WordDrawing, StretchingBoxesLieBehindStretchingLinesAndTheFirstRearmost) {
  // The left positions give the expected drawing order, not the order in the report: both boxes
  // come first, then the line, then the field. The long text wraps in a width of 90, so the band
  // grows from 20 to more than 80 and the others have to stretch with it.
  report.Detail(
      20, {Box(100, 20).At(1, 0).Stretch(), VerticalLine(20).At(3, 0).Stretch(),
           Box(100, 20).At(2, 0).Stretch(), Field("REPLICATE('word ', 40)").At(4, 0).Size(90, 12).Stretch()});
  const auto shapes = Draw();
  ASSERT_EQ(shapes.size(), 4U);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(shapes[i]->frame.left, i + 1, 0.01);
    EXPECT_GT(shapes[i]->frame.height, 80);
  }
}

// The extents, in points, of the document's shapes.
std::vector<std::pair<double, double>> ExtentsIn(const std::string& docx) {
  const std::string xml = ZipMember(docx, "word/document.xml");
  const std::regex extent(R"re(<wp:extent cx="(\d+)" cy="(\d+)")re");
  std::vector<std::pair<double, double>> extents;
  // The file measures in EMU, 12700 to a point, so a cx of 1270000 gives 100.
  for (std::sregex_iterator each(xml.begin(), xml.end(), extent), end; each != end; ++each)
    extents.emplace_back(std::stod((*each)[1]) / 12700, std::stod((*each)[2]) / 12700);
  return extents;
}

TEST_F(WordDrawing, PicturesFillOrFitTheirFrameAndADamagedOneIsLeftOut) {
  WritePicture(report);
  OutputOf({"convert", "-size", "200x100", "xc:red", report.Folder() / "wide.png"});
  // Fifty bytes hold the PNG signature and header but not the whole picture, so the file looks
  // like a picture until its data is read.
  WriteFile(report.Folder() / "bad.png", ReadFile(report.Folder() / "a.png").substr(0, 50));
  // GENERAL 2 fills the frame, 1 keeps the picture's shape and 0 clips it. Kept in shape, a.png is
  // bound by the width in a frame of 100 x 200 and by the height in one of 300 x 50, and comes to
  // 100 x 50 both times.
  report.Detail(210, {Image("a.png", 100, 200).Set("GENERAL", 2), Image("a.png", 100, 200).Set("GENERAL", 1),
                      Image("a.png", 300, 50).Set("GENERAL", 1), Image("wide.png", 108, 72).Set("GENERAL", 1),
                      Image("a.png", 100, 200).Set("GENERAL", 0), Image("a.png", 20, 10).Set("GENERAL", 0),
                      Image("bad.png", 9, 9), Image("gone.png", 9, 9)});
  const auto shapes = Draw();
  // Eight pictures were placed, but the damaged and the missing one give no shape.
  ASSERT_EQ(shapes.size(), 6U);
  EXPECT_THAT(shapes[0]->frame, IsAt(0, 0, 100, 200));
  EXPECT_THAT(shapes[1]->frame, IsAt(0, 0, 100, 50));
  EXPECT_THAT(shapes[2]->frame, IsAt(0, 0, 100, 50));
  const auto near = [](double width, double height) {
    return testing::Pair(testing::DoubleNear(width, 0.01), testing::DoubleNear(height, 0.01));
  };
  // Kept in shape, the wide picture stays inside its frame; clipped, a picture of 30 x 15 points keeps its
  // size, and loses a third of each side to a frame of 20 x 10.
  EXPECT_THAT(ExtentsIn(writer_->OutputPath()), ElementsAre(near(100, 200), near(100, 50), near(100, 50),
                                                            near(108, 54), near(30, 15), near(20, 10)));
  // The crop is in thousandths of a percent: of 30 points 20 are left, so a third, 33333, goes
  // from the right, and likewise from the bottom.
  EXPECT_THAT(ZipMember(writer_->OutputPath(), "word/document.xml"),
              HasSubstr(R"(<a:srcRect r="33333" b="33333"/>)"));
  EXPECT_THAT(writer_->GetDiagnostics().Warnings(),
              testing::Contains(testing::Field(&Diagnostics::Warning::message, HasSubstr("bad.png"))));

  // In twips of the picture's own 40 x 20 pixels.
  NewWriter(cnRTF);
  ASSERT_EQ(writer_->Save(report.Write()), cnOK);
  // The 40 pixels are 30 points or 600 twips, a third of which is 200. The 20 pixels are 300
  // twips, which gives 100.
  EXPECT_THAT(ReadFile(writer_->OutputPath()), HasSubstr(R"(\piccropr200\piccropb100\pngblip)"));
}

TEST_F(WordDrawing, OlderVersionsGetTheirOwnPositionsWidthsAndColours) {
  WritePicture(report);
  report.Detail(30, {Label("a\tb").Pen(200, 0, 0), Image("a.png", 20, 20)});
  // The version; whether the label and the picture move by the margin; the label's width and colour.
  const std::tuple<int, bool, bool, double, Color> cases[] = {
      {8, true, true, 203, 255}, {9, false, true, 203, 200}, {10, false, false, 200, 200}};
  for (const auto& [version, labelMoves, pictureMoves, width, color] : cases) {
    SCOPED_TRACE(version);
    NewWriter(cnWORD, version);
    const auto shapes = Draw();
    const double margin = writer_->Page().nLeftMargin;
    // With a margin of 0 the cases that move and those that do not would look the same.
    ASSERT_GT(margin, 0);
    EXPECT_THAT(shapes.at(0)->frame, IsAt(labelMoves ? margin : 0, 0, width, 12));
    EXPECT_THAT(shapes.at(1)->frame, IsAt(pictureMoves ? margin : 0, 0, 20, 20));
    // A tab becomes four spaces in every version.
    EXPECT_EQ(shapes[0]->textFrame.text, "a    b");
    EXPECT_EQ(shapes[0]->textFrame.font.color, color);
    EXPECT_FALSE(shapes[0]->line.Shows());
    EXPECT_EQ(shapes[0]->textFrame.margins.left, 0);
  }
}

TEST_F(WordDrawing, PreviewRowsCountFromTheMarginsAndEmptyPagesAddNoSection) {
  FakePreview preview(library.GetHost(), report.Detail(12, {Label("a")}).Write());
  PreviewRow text = preview.pages.at(0).at(0);
  // Two pixels are 1.5 points, which lies within the left margin, so the frame is expected at 0
  // and not at a negative position.
  text.nLeft = 2;
  text.nTop = 100;
  PreviewRow line{{.nObjectType = cnREPOBJ_LINE,
                   .nTop = 200,
                   .nLeft = 200,
                   .nWidth = 40,
                   .lStretch = true,
                   .nBorderWidth = 4,
                   .nBorderStyle = cnREPORT_PEN_PATTERN_NORMAL}};
  PreviewRow ground{{.nObjectType = cnREPOBJ_BOX,
                     .lStretch = true,
                     .nFillStyle = cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR}};
  PreviewRow vanished{{.nObjectType = cnREPOBJ_IMAGE, .mSource = out_ / "gone.bmp"}};
  // The empty page in the middle adds no section, so three pages make two. On the last one, the
  // image without a file and the variable leave no shape, so five rows make three.
  preview.pages = {{text}, {}, {text, line, ground, vanished, {{.nObjectType = cnREPOBJ_VARIABLE}}}};

  ASSERT_EQ(writer_->SavePreview(preview, {}), cnOK);
  EXPECT_EQ(word_->ActiveDocument()->SectionCount(), 2);
  const office::Margins& margins = word_->ActiveDocument()->pageSetup.margins;
  const auto shapes = Shapes();
  ASSERT_EQ(shapes.size(), 3U);
  // The stretching box comes first, behind the others, although its row stands third.
  EXPECT_EQ(shapes[0]->type, ShapeType::kRectangle);
  EXPECT_THAT(shapes[1]->frame, IsAt(0, 75 - margins.top, text.nWidth * 0.75, 12));
  // The line's 200 pixels are 150 points from the corner of the paper, and the margin is taken off
  // because frames count from there. Its width of 40 pixels becomes 30 points.
  EXPECT_THAT(shapes[2]->frame, IsAt(150 - margins.left, 150 - margins.top, 30, 0));
  EXPECT_THAT(shapes[2]->line, testing::FieldsAre(true, kBlack, DashStyle::kSolid, 3, 0));

  NewWriter();
  // Even with no page chosen the document keeps one section, and the file must still be valid.
  ASSERT_EQ(writer_->SavePreview(preview, {.pages = {}}), cnOK);
  EXPECT_EQ(word_->ActiveDocument()->SectionCount(), 1);
  EXPECT_TRUE(IsValidOpenXml(out_ / "out.docx"));
}

}  // namespace
}  // namespace norvex::test
