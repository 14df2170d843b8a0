/*
 * Turns small reports into PDF files and reads them back with PDF tools, comparing texts, word
 * positions, fonts, links, outlines and rendered pixels with what the report asked for. A test
 * describes its report and sets up the writer first. Then Convert saves the report itself, or
 * Export saves chosen pages of a preview of it, and both return the path of the checked file.
 * Expected places are points from the top left of the paper, so a report's own coordinates are
 * shifted by the margin. In a rendered page one pixel stands for one point.
 */
#include <filesystem>
#include <map>

#include "platform/files/paths.h"
#include "platform/fonts/font_library.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/reports/conversion_test.h"
#include "tests/support/reports/fake_preview.h"

namespace norvex::test {
namespace {

using testing::AllOf;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Rendered pixels carry red in the highest byte, so a pen of (255, 0, 0) is found as 0xFF0000 and
// a fill of (255, 255, 0) as 0xFFFF00.
constexpr int kRed = 0xFF0000;
constexpr int kYellow = 0xFFFF00;
constexpr int kPaper = 0xFFFFFF;

// The first band starts here, inside the margins of a host without a printer.
constexpr int kMargin = 18;

// Lengths read back from a file are compared within a tenth of a point, so rounding in the file
// does not fail a test, while a shift of one pixel does.
auto Near(double length) {
  return DoubleNear(length, 0.1);
}

// Each test gets a new writer and a new report, so settings made on the writer last for one test
// and must be made before the file is saved.
class PdfWriter : public ConversionTest {
 protected:
  // The report is written out at the call, so later changes to the builder need another call. The
  // checks do not stop the test: after a failed save the path is still returned, and the reading
  // tools then fail as well.
  std::string Convert() {
    EXPECT_EQ(writer->Save(report.Write()), cnOK);
    EXPECT_TRUE(IsValidPdf(writer->OutputPath()));
    return writer->OutputPath();
  }

  // Gives the file a name of its own, because the report's own PDF lies in the same folder and a
  // test may compare the two. The name and folder are left on the writer, so a test that needs
  // both files calls Convert first.
  std::string Export(FakePreview& preview, const PageSelection& selection) {
    writer->cExportFileName = "export";
    writer->cSaveFolder = report.Folder().Path();
    EXPECT_EQ(writer->SavePreview(preview, selection), cnOK);
    EXPECT_TRUE(IsValidPdf(writer->OutputPath()));
    return writer->OutputPath();
  }

  // Makes a picture of 4 x 4 pixels in one colour, so any pixel of it in a rendered page tells
  // which file was drawn, however far it was enlarged.
  std::string WritePicture(const std::string& name, const std::string& color) {
    OutputOf({"convert", "-size", "4x4", "xc:" + color, report.Folder() / name});
    return report.Folder() / name;
  }

  // The library belongs to the base class, which is constructed before this member, so it can
  // already be used here.
  std::unique_ptr<AnyFile> writer = library.CreateWriter("PDFFile");
};

TEST_F(PdfWriter, PagesAreCountedSizedAndCompressed) {
  // The page comes out 595 points high. Less the top margin of 18 and the footer of 15, at most
  // 562 remain: room for two rows of 200 but not for three, so five rows make pages of 2, 2 and 1.
  report.Header("EXPR", "ORIENTATION=1\r\nPAPERSIZE=9")
      .PageFooter(15, {Field("TRANSFORM(_PAGENO) + ' of ' + TRANSFORM(_PAGETOTAL)")})
      .Detail(200, {Field("'row' + TRANSFORM(id)")})
      .Numbered(5);
  const std::string pdf = Convert();
  EXPECT_THAT(PdfPageTexts(pdf), ElementsAre("row1 row2 1 of 3", "row3 row4 2 of 3", "row5 3 of 3"));
  EXPECT_THAT(PdfPageSize(pdf, 3), testing::Pair(Near(841.68), Near(595.296)));
  EXPECT_THAT(PdfFonts(pdf), ElementsAre("Arial"));
  // The text was found on the page above, yet the raw bytes do not show it, which tells that the
  // page's content is compressed.
  EXPECT_THAT(ReadFile(pdf), testing::Not(HasSubstr("row1")));
  EXPECT_THAT(Logged(*writer), IsEmpty());
}

// A long report must not wait in memory for its end.
TEST_F(PdfWriter, EachPageGoesIntoTheFileWhileTheReportRuns) {
  // Without this no progress would be reported, and the sizes looked up below would be missing.
  writer->lDisplayStatus = true;
  std::map<std::string, uintmax_t> sizes;  // of the file, by status
  desktop.onStatus = [&](std::string_view) {
    // An empty status carries no progress and is passed over. Under a status that comes more than
    // once, the last size stays.
    if (!desktop.statuses.back().empty())
      sizes[desktop.statuses.back()] = UnfinishedSize(writer->OutputPath());
  };
  // Numbers that compress badly, for a file of several times the buffer of a file's writes, and of the pages
  // that are packed at a time.
  ReportBuilder::Objects row{Field("id")};
  // The id takes place 0, so the factors start at place 1 and run in six columns 100 points apart.
  // The tenth has place 10: column 10 % 6 = 4, second line, at (400, 15).
  for (const int factor : {7919, 104729, 15485863, 179424673, 334214459, 1299709, 2750159, 49979687, 7, 13}) {
    const auto place = std::ssize(row);
    row.push_back(
        Field(fmt::format("id * {} % 1000003", factor)).At(100.0 * (place % 6), 15.0 * (place / 6)));
  }
  report.Numbered(10'000).Detail(30, row);
  const std::string pdf = Convert();
  const auto size = std::filesystem::file_size(pdf);
  // Halfway through the records the file must hold more than a quarter and less than three
  // quarters of its final size. A writer that kept its pages until the end would fail the first
  // check.
  EXPECT_GT(sizes.at("50% converted"), size / 4);
  EXPECT_LT(sizes.at("50% converted"), size * 3 / 4);
  const auto texts = PdfPageTexts(pdf);
  // With 24 rows a page, 10,000 rows fill 416 pages and leave 16 rows for page 417. Page 101
  // therefore starts at row 2401, whose first number is 2401 * 7919 % 1000003 = 13462.
  ASSERT_EQ(texts.size(), 417U);
  EXPECT_THAT(texts[100], testing::StartsWith("2401 13462 "));
  EXPECT_THAT(texts.back(), testing::EndsWith(" 10000 189763 286859 165426 347277 563598 51009 507497 370615 "
                                              "70000 130000"));
}

TEST_F(PdfWriter, TextsLandInTheirFramesInTheirFonts) {
  writer->lIncludeFont = true;
  report.CodePage(1251)
      .Rows("NAME:C20", {{"Счёт"}})
      .Detail(90, {Field("name").At(10, 5).Font("Courier New", 10),
                   Label("right").At(0, 20).Align(cnALIGN_RIGHT).Font("Arial", 9, kBoldBit),
                   Field("'one' + CHR(13) + CHR(13) + 'three'").At(0, 40).Stretch()});
  const std::string pdf = Convert();
  // A character of this fixed-width font advances 0.6 of the size, and a font of 10 points is
  // drawn at 9.1, so the four letters take 21.84 points.
  const double fourCharacters = 4 * 0.6 * 9.1;
  EXPECT_THAT(FindPdfWord(pdf, "Счёт"), FieldsAre("Счёт", 1, Near(kMargin + 10), Near(kMargin + 5),
                                                  Near(kMargin + 10 + fourCharacters), testing::_));
  // No size was given to the label, so its default frame of 200 points decides where right-aligned
  // text ends.
  EXPECT_THAT(FindPdfWord(pdf, "right").right, Near(kMargin + 200));
  // The empty line between the two returns keeps its height, which puts the third line two line
  // heights of 10.35 points below the first.
  EXPECT_THAT(FindPdfWord(pdf, "three").top - FindPdfWord(pdf, "one").top, Near(2 * 9 * 1.15));
  // The embedded fonts bear the names of the faces that stand in for Arial and Courier New on the
  // test machine, and bold is a face, and so a subset, of its own.
  EXPECT_THAT(PdfFonts(pdf), ElementsAre("LiberationMono (subset)", "LiberationSans (subset)",
                                         "LiberationSans-Bold (subset)"));
}

// Readers draw a standard font for a font that is left out, and its Cyrillic need not be as wide as the
// report's: its italic "т" is less than half as wide as that of Arial, and would leave a gap. For a name
// that they do not take for a standard font they draw a face of their own choosing, at the report's widths.
TEST_F(PdfWriter, AFontLeftOutIsEmbeddedWhereReadersWouldDrawItOtherwise) {
  report.CodePage(1251).Numbered(3).Detail(
      20, {Field("'Страница ' + TRANSFORM(id)").Font("Arial", 10, kItalicBit), Label("Page").At(100, 0),
           Label("Seite").At(150, 0).Font("Tahoma", 10)});
  const std::string pdf = Convert();
  EXPECT_THAT(PdfPageTexts(pdf),
              ElementsAre("Страница 1 Page Seite Страница 2 Page Seite Страница 3 Page Seite"));
  // Both forms stand side by side: Arial is still named without being embedded, while the faces
  // that readers would draw differently are embedded as subsets.
  EXPECT_THAT(PdfFonts(pdf), ElementsAre("Arial", "Arial,Italic", "LiberationSans (subset)",
                                         "LiberationSans-Italic (subset)"));
  // Three records use each of these fonts, but the log carries one message for a font, not one for
  // a record.
  EXPECT_THAT(Logged(*writer),
              ElementsAre(AllOf(HasSubstr("\"Arial Italic\" is embedded"), testing::Not(HasSubstr("times"))),
                          HasSubstr("\"Tahoma\" is embedded")));

  const RenderedPage page(pdf);
  EXPECT_LE(page.WidestGap(FindPdfWord(pdf, "Страница")), 1);
  EXPECT_LE(page.WidestGap(FindPdfWord(pdf, "Seite")), 1);
}

TEST_F(PdfWriter, EveryStretchingBoxLiesBeneathTheRestOfThePage) {
  // Two lines of 30 points do not fit into a height of 36, so the field grows and the band's
  // stretching box has to grow with it.
  const Record text = Field("'HH' + CHR(13) + 'HH'").Font("Arial", 30).Size(100, 36).Stretch().Pen(255, 0, 0);
  report.Numbered(3).Detail(
      40, {text, Box(200, 40).Fill(255, 255, 0).Stretch(), Box(20, 20).At(150, 5).Fill(255, 0, 0)});
  const std::string pdf = Convert();
  const RenderedPage page(pdf);
  const auto words = PdfWords(pdf);
  // Three records with two lines each give six words. Even indexes are first lines and odd ones
  // second lines.
  ASSERT_EQ(words.size(), 6U);
  for (size_t i = 0; i < words.size(); ++i) {
    const int top = static_cast<int>(words[i].top);
    EXPECT_GT(page.CountColor(kRed, kMargin, top, 50, 30), 100) << i;
    // This column lies between the text and the small red box. The second line starts about 34.5
    // points down, so its sample at 49.5 is below the box's original 40 and is yellow only if the
    // box was stretched.
    EXPECT_EQ(page.ColorAt(kMargin + 120, top + 15), kYellow) << i;
    // The small box covers 5 to 25 points from the top of the band and does not stretch, so it
    // shows beside the first line and not beside the second.
    EXPECT_EQ(page.ColorAt(kMargin + 160, top + 15), i % 2 == 0 ? kRed : kYellow) << i;
  }
}

TEST_F(PdfWriter, PensFillsCornersAndBackgrounds) {
  const Record line = HorizontalLine(140).Pen(255, 0, 0).Set("PENSIZE", 2);
  report.Detail(300, {line.At(0, 10), line.At(0, 20).Set("PENPAT", 1), line.At(0, 30).Set("PENPAT", 3),
                      line.At(0, 40).Set("PENPAT", 0),
                      Box(100, 60).At(0, 50).Fill(255, 255, 0).Set("OFFSET", 60).Set("PENPAT", 0),
                      Box(100, 60).At(200, 50).Fill(255, 255, 0).Set("FILLPAT", 6).Pen(255, 0, 0),
                      Label("opaque").At(0, 150).Fill(255, 255, 0), Label("clear").At(0, 170)});
  const RenderedPage page(Convert());
  // Counts the red pixels along one row at the line's height, which tells a solid line from a
  // broken one by how much of its 140 points is inked.
  const auto inked = [&](int top) { return page.CountColor(kRed, 0, kMargin + top, 200, 1); };
  EXPECT_NEAR(inked(10), 140, 2);
  EXPECT_THAT(inked(20), AllOf(testing::Ge(70), testing::Le(106)));
  EXPECT_THAT(inked(30), AllOf(testing::Ge(100), testing::Le(111)));
  EXPECT_EQ(inked(40), 0);

  EXPECT_EQ(page.ColorAt(kMargin + 4, kMargin + 54), kPaper);  // the radius is 20, not 30
  // A rounded corner of radius r leaves about 0.29 r uncovered along its diagonal: 5.9 points for
  // 20 and 8.8 for 30. So 4 points in is paper and 7 points in is yellow only for the smaller
  // radius.
  EXPECT_EQ(page.ColorAt(kMargin + 7, kMargin + 57), kYellow);
  EXPECT_EQ(page.CountColor(0, 0, kMargin + 45, 150, 70), 0);  // no pen, no outline
  // A patterned fill leaves paper between its strokes, so the middle of this box is not yellow as
  // it would be with a solid fill.
  EXPECT_EQ(page.ColorAt(kMargin + 250, kMargin + 80), kPaper);
  EXPECT_GT(page.CountColor(kRed, kMargin + 195, kMargin + 45, 110, 70), 300);

  // The background fills the label's whole frame, far to the right of the word, and the word
  // itself must still be readable on it.
  EXPECT_EQ(page.ColorAt(kMargin + 190, kMargin + 155), kYellow);
  EXPECT_GT(page.CountColor(0, kMargin, kMargin + 150, 40, 12), 10);
  EXPECT_EQ(page.ColorAt(kMargin + 190, kMargin + 175), kPaper);
}

// A rule drawn a pixel under each row, and a title's banner a pixel taller than the title, under its text.
TEST_F(PdfWriter, WhatIsDrawnInTheTopOfABarPrintsUnderTheBandAbove) {
  report.Numbered(2)
      .Title(30, {Box(300, 30.75).Fill(255, 255, 0).Set("PENPAT", 0),
                  Label("Title").Font("Arial", 20).Size(100, 24)})
      .Detail(20, {Field("id"), HorizontalLine(140).Pen(255, 0, 0).At(0, 20.75)});
  const RenderedPage page(Convert());
  EXPECT_EQ(page.ColorAt(kMargin + 200, kMargin + 29), kYellow);
  EXPECT_GT(page.CountColor(0, kMargin, kMargin, 100, 28), 100);  // the title, not hidden by its banner
  for (int row = 0; row < 2; ++row) {
    const int top = kMargin + 30 + 20 * row;
    // The line of the row above lies at the very top of this band, since 20.75 is beyond the
    // band's height of 20. The search therefore starts two pixels down.
    EXPECT_EQ(page.CountColor(kRed, 0, top + 2, 200, 18), 0) << row;
    EXPECT_GT(page.CountColor(kRed, 0, top + 20, 200, 2), 100) << row;
  }
}

// A report may tell discontinued products by striking them through, and the PDF must show it as a print does:
// in the text's colour, across its advance, at the places and thicknesses that the font gives.
TEST_F(PdfWriter, UnderlinesAndStrikeOutsLieWhereTheFontPutsThemOnBothRoads) {
  const Record twoLines = Field("'both' + CHR(13) + 'lines'").Size(200, 60).Stretch();
  report.Detail(200, {Label("under").Font("Arial", 20, kUnderlineBit).Pen(255, 0, 0),
                      Label("right").At(300, 0).Align(cnALIGN_RIGHT).Font("Arial", 20, kUnderlineBit),
                      Label("struck").At(0, 40).Font("Courier New", 20, kStrikeThruBit),
                      twoLines.At(0, 80).Font("Arial", 20, kUnderlineBit | kStrikeThruBit),
                      Label("plain").At(0, 160).Font("Arial", 20)});
  // The expected strokes are worked out from the metrics of the installed faces, so they hold
  // whichever font stands in. The references below point into this library, which must outlive
  // them.
  FontLibrary fonts;
  const FaceMetrics& sans = fonts.FindTypeface("Arial").MainFace().Metrics();
  const FaceMetrics& mono = fonts.FindTypeface("Courier New").MainFace().Metrics();
  struct Stroke {
    std::string word;
    double top;  // of the text's line
    const FaceMetrics& metrics;
    double middle, thickness;
  };
  const std::string pdf = Convert();
  const double lineHeight = FindPdfWord(pdf, "lines").top - FindPdfWord(pdf, "both").top;
  // Strokes are compared by index, so this is the order in which they are drawn: the objects as
  // listed, line by line, the underline before the strike-out. The plain label must add none.
  const Stroke expected[] = {
      {"under", 0, sans, sans.underlinePosition, sans.underlineThickness},
      {"right", 0, sans, sans.underlinePosition, sans.underlineThickness},
      {"struck", 40, mono, mono.strikePosition, mono.strikeThickness},
      {"both", 80, sans, sans.underlinePosition, sans.underlineThickness},
      {"both", 80, sans, sans.strikePosition, sans.strikeThickness},
      {"lines", 80 + lineHeight, sans, sans.underlinePosition, sans.underlineThickness},
      {"lines", 80 + lineHeight, sans, sans.strikePosition, sans.strikeThickness}};

  const auto boxes = PdfFilledBoxes(pdf);
  ASSERT_EQ(boxes.size(), std::size(expected));
  // A font of 20 points is drawn at 18.2, and the metrics are fractions of that size.
  constexpr double kSize = 20 * 0.910;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Stroke& stroke = expected[i];
    const PdfWord word = FindPdfWord(pdf, stroke.word);
    const double baseline = kMargin + stroke.top + stroke.metrics.ascent * kSize;
    // Font positions count upwards from the baseline while the page counts downwards, hence the
    // subtraction: a negative underline position ends up below the baseline.
    const double middle = baseline - stroke.middle * kSize;
    const double half = stroke.thickness * kSize / 2;
    EXPECT_THAT(boxes[i],
                FieldsAre(Near(word.left), Near(middle - half), Near(word.right), Near(middle + half)))
        << i;
  }
  const PdfWord under = FindPdfWord(pdf, "under");
  const int underlineRow = static_cast<int>(boxes[0].top + boxes[0].bottom) / 2;
  const auto width = static_cast<int>(under.right - under.left);
  // The first and last pixel are left out because the stroke may cover them only partly.
  EXPECT_GE(RenderedPage(pdf).CountColor(kRed, static_cast<int>(under.left) + 1, underlineRow, width - 2, 1),
            width - 2);

  // From the preview, each stroke lies where it lies beside its word in the report's own PDF.
  const auto fromWords = [&](const std::string& file) {
    std::vector<std::vector<double>> offsets;
    const auto boxes = PdfFilledBoxes(file);
    for (size_t i = 0; i < boxes.size() && i < std::size(expected); ++i) {
      const PdfWord word = FindPdfWord(file, expected[i].word);
      offsets.push_back({boxes[i].left - word.left, boxes[i].right - word.right, boxes[i].top - word.top,
                         boxes[i].bottom - word.top});
    }
    return std::pair(boxes.size(), offsets);
  };
  // Word positions may differ between the two files, so the distances of each stroke's edges from
  // its word are compared instead of places on the page.
  const auto [count, offsets] = fromWords(pdf);
  FakePreview preview(library.GetHost(), report.Write());
  const auto [exportedCount, exportedOffsets] = fromWords(Export(preview, {.pages = {1}}));
  EXPECT_EQ(exportedCount, count);
  // A differing count does not stop the test, so the loop keeps to the shorter list.
  for (size_t i = 0; i < std::min(offsets.size(), exportedOffsets.size()); ++i) {
    for (size_t edge = 0; edge < 4; ++edge) EXPECT_NEAR(exportedOffsets[i][edge], offsets[i][edge], 0.1) << i;
  }
}

TEST_F(PdfWriter, LinksCoverWhatIsDrawn) {
  const auto linked = [](const Record& object, const std::string& link) {
    return object.Comment("HyperLink=" + link);
  };
  // The link is an expression worked out for the record, so the first one ends in the id, 1.
  report.Detail(200, {linked(Field("'a' + CHR(13) + 'b'").Size(100, 30), "'http://text/' + TRANSFORM(id)"),
                      linked(Field("123456").Numeric().At(0, 40).Size(10, 12), "'http://tight'"),
                      linked(Box(50, 20).At(0, 60), "'http://box'"),
                      linked(Image(WritePicture("dot.png", "red"), 40, 20).At(0, 90), "'http://picture'"),
                      linked(Box(50, 20).At(0, 120).Set("PENPAT", 0), "'http://unseen'"),
                      linked(HorizontalLine(50).At(0, 150), "'http://line'"),
                      linked(Label("code").At(0, 160), "'javascript:alert(1)'")});
  const auto link = [](const char* address, double top, double width, double height) {
    return FieldsAre(address, 1, Near(kMargin), Near(kMargin + top), Near(kMargin + width),
                     Near(kMargin + top + height));
  };
  // Three of the seven objects get no link: the box without a pen, the line, and the label with
  // the javascript address. The numeric field's link is 11.65 points wide although its frame is
  // 10.
  EXPECT_THAT(PdfLinks(Convert()),
              ElementsAre(link("http://text/1", 0, 100, 30), link("http://tight", 40, 11.65, 12),
                          link("http://box", 60, 50, 20), link("http://picture", 90, 40, 20)));
}

TEST_F(PdfWriter, PicturesAreStoredOnceAndADamagedOneOnlyWarns) {
  // The two names differ only in case but are two files, so a store that ignored case would print
  // red where yellow belongs.
  WritePicture("logo.png", "red");
  WritePicture("Logo.png", "yellow");
  WriteFile(report.Folder() / "torn.png", "not a picture");
  const Record picture = Image("", 40, 20).Set("OFFSET", 2).Set("NAME", "ALLTRIM(file)");
  report.Rows("FILE:C12", {{"logo.png"}, {"Logo.png"}, {"logo.png"}, {"torn.png"}, {"gone.png"}})
      .Detail(30, {picture});
  const std::string pdf = Convert();
  const RenderedPage page(pdf);
  std::vector<int> colors;
  // The sample lies two points inside the frame's right edge, so it also shows that the small
  // picture was enlarged to the frame.
  for (int row = 0; row < 5; ++row) colors.push_back(page.ColorAt(kMargin + 38, kMargin + 30 * row + 10));
  EXPECT_THAT(colors, ElementsAre(kRed, kYellow, kRed, kPaper, kPaper));
  // Three rows print a picture, but the repeated one shares its data, which leaves two image
  // objects in the file.
  EXPECT_EQ(OutputOf({"grep", "-ac", "/Subtype /Image", pdf}), "2\n");
  EXPECT_THAT(Logged(*writer), ElementsAre(HasSubstr("torn.png: not a BMP"),
                                           HasSubstr("gone.png does not exist (at record 5)")));
}

// Drawn or exported from the preview, a picture of 80 x 40 pixels (60 x 30 points) shows as the preview
// shows it.
TEST_F(PdfWriter, PicturesAreClippedFittedOrStretchedOnBothRoads) {
  OutputOf({"convert", "-size", "80x40", "xc:red", report.Folder() / "wide.png"});
  // The last two numbers are the size expected on the page. Kept in shape, 60 x 30 in a frame of
  // 108 x 72 grows by the smaller of 1.8 and 2.4 to 108 x 54. Clipped, it is not enlarged, and a
  // smaller frame cuts it.
  const struct {
    PictureFit fit;
    double frameWidth, frameHeight, width, height;
  } cases[] = {{PictureFit::kClip, 90, 90, 60, 30},
               {PictureFit::kClip, 30, 20, 30, 20},
               {PictureFit::kKeepShape, 108, 72, 108, 54},
               {PictureFit::kKeepShape, 90, 90, 90, 45},
               {PictureFit::kStretch, 90, 90, 90, 90}};
  ReportBuilder::Objects pictures;
  for (int i = 0; const auto& each : cases) {
    pictures.push_back(Image("wide.png", each.frameWidth, each.frameHeight)
                           .At(120 * i++, 0)
                           .Set("GENERAL", static_cast<int>(each.fit)));
  }
  report.Detail(110, pictures);
  FakePreview preview(library.GetHost(), report.Write());
  // A braced list is evaluated from left to right, so the report is converted under its own name
  // before Export renames the output.
  for (const std::string& pdf : {Convert(), Export(preview, {.pages = {1}})}) {
    SCOPED_TRACE(pdf);
    const RenderedPage page(pdf);
    for (int i = 0; const auto& [fit, frameWidth, frameHeight, width, height] : cases) {
      SCOPED_TRACE(i);
      const int left = kMargin + 120 * i++;
      // Across the middle of the picture, and down through it.
      EXPECT_NEAR(page.CountColor(kRed, left, kMargin + height / 2, 120, 1), width, 1);
      EXPECT_NEAR(page.CountColor(kRed, left + width / 2, kMargin, 1, 110), height, 1);
      EXPECT_EQ(page.ColorAt(left, kMargin), kRed);
    }
  }
}

TEST_F(PdfWriter, OutlinesListTheTextsOfTheFirstEightContentsFields) {
  ReportBuilder::Objects fields{Field("ALLTRIM(name)").Size(200, 30).Comment("ReportContents=Имена")};
  // With the field above these make ten contents fields, and the last two, F9 and F10, must not
  // appear.
  for (int i = 2; i <= 10; ++i)
    fields.push_back(Field("''").At(0, 40).Comment(fmt::format("ReportContents=F{}", i)));
  report.Rows("NAME:C20", {{"B"}, {"A\r\nand"}, {"B"}, {"Ah"}}).CodePage(1251).Detail(300, fields);
  // Bands of 300 put two records on a page, at 18 and 318. Entries are sorted by text and equal
  // texts by page, a line break becomes a space, and the empty texts leave their headings without
  // entries.
  EXPECT_THAT(PdfOutlines(Convert()),
              ElementsAre("Имена @1:0", "  A and @1:318", "  Ah @2:318", "  B @1:18", "  B @2:18", "F2 @1:0",
                          "F3 @1:0", "F4 @1:0", "F5 @1:0", "F6 @1:0", "F7 @1:0", "F8 @1:0"));
}

TEST_F(PdfWriter, ADottedNameKeepsItsDotAndTheMailCarriesTheFile) {
  WriteFile(report.Folder() / "sales.pdf", "another file");
  // Taken for an extension, the part after the dot would be replaced and the existing sales.pdf
  // overwritten.
  writer->cExportFileName = "sales.2026";
  writer->nOutPutType = cnOUTPUT_EMAIL;
  writer->cSendTo = "ann@example.org";
  report.Detail(15, {Label("text")});
  EXPECT_EQ(Convert(), report.Folder() / "sales.2026.pdf");
  EXPECT_EQ(ReadFile(report.Folder() / "sales.pdf"), "another file");
  ASSERT_EQ(desktop.sent.size(), 1U);
  EXPECT_THAT(desktop.sent[0].attachments, ElementsAre(writer->OutputPath()));
  EXPECT_EQ(desktop.sent[0].htmlBody, "");
}

TEST_F(PdfWriter, AFullDiskFailsTheSaveAndShowsNothing) {
  // The link takes the name that the writer gives its file by default. Linux refuses every write
  // to this device for lack of space.
  std::filesystem::create_symlink("/dev/full", report.Folder() / "report.pdf");
  writer->nOutPutType = cnOUTPUT_SCREEN;
  // Long enough for the failure to come while the pages are being written.
  report.Numbered(1000).Detail(700, {Field("id")});
  EXPECT_EQ(writer->Save(report.Write()), cnCANNOT_INSTANCE_PDF_FILE);
  // The failure has to name both the file and the reason, and although output to the screen was
  // asked for, no file may be opened.
  EXPECT_THAT(writer->GetDiagnostics().Failure(), AllOf(HasSubstr("report.pdf"), HasSubstr("space")));
  EXPECT_THAT(desktop.opened, IsEmpty());
}

TEST_F(PdfWriter, ChosenPreviewPagesComeOutInPoints) {
  const std::string picture = WritePicture("dot.png", "red");
  report.Header("EXPR", "ORIENTATION=1\r\nPAPERSIZE=9")
      .Numbered(3)
      .Detail(500, {Field("'row' + TRANSFORM(id) + CHR(13) + 'below'")
                        .At(30, 0)
                        .Size(90, 30)
                        .Comment("ReportContents=Rows\r\nHyperLink='http://a'"),
                    Box(60, 60).At(0, 100).Fill(255, 255, 0), Image(picture, 40, 20).At(0, 200)});
  FakePreview preview(library.GetHost(), report.Write());
  // The preview is already built, so the export must manage without the original picture, and the
  // empty log below shows that it does.
  EraseFile(picture);
  // Pages come out in the order of the selection, so the report's page 3 becomes page 1 of the
  // file, while the outline stays sorted by text.
  const std::string pdf = Export(preview, {.pages = {3, 1}});
  EXPECT_THAT(PdfPageTexts(pdf), ElementsAre("row3 below", "row1 below"));
  EXPECT_THAT(PdfPageSize(pdf), testing::Pair(Near(841.68), Near(595.296)));
  EXPECT_THAT(FindPdfWord(pdf, "below").top - FindPdfWord(pdf, "row3").top, Near(9 * 1.15));
  EXPECT_THAT(PdfOutlines(pdf), ElementsAre("Rows @1:0", "  row1 below @2:18", "  row3 below @1:18"));
  EXPECT_THAT(PdfLinks(pdf).at(0), FieldsAre("http://a", 1, Near(kMargin + 30), Near(kMargin),
                                             Near(kMargin + 120), Near(kMargin + 30)));
  // A point 5 inside the far corner of a box of 60 x 60: it is yellow only if the preview's
  // measures were turned back into points.
  EXPECT_EQ(RenderedPage(pdf).ColorAt(kMargin + 55, kMargin + 155), kYellow);
  // Here the drawn line stands readable in the raw file, unlike the pages of a report's own PDF.
  EXPECT_THAT(ReadFile(pdf), HasSubstr("(row3)"));
  EXPECT_THAT(Logged(*writer), IsEmpty());

  // A selection that matches no page still gives a valid file, with one empty page.
  EXPECT_THAT(PdfPageTexts(Export(preview, {.pages = {9}})), ElementsAre(""));

  // Export would set the folder again, so the writer is called directly. The missing folder is
  // reported, not created.
  writer->cSaveFolder = report.Folder() / "gone";
  writer->nOutPutType = cnOUTPUT_SCREEN;
  EXPECT_EQ(writer->SavePreview(preview, {.pages = {1}}), cnERR_CREATING_FILE);
  EXPECT_FALSE(FindFolder(report.Folder() / "gone"));
  EXPECT_THAT(desktop.opened, IsEmpty());
}

}  // namespace
}  // namespace norvex::test
