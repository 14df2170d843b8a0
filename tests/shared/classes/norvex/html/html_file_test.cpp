/*
 * Saves small reports through the HTML writer and checks the resulting page as text, on paper and
 * in a browser. Most tests describe a report with the fixture's builder, and Convert writes it,
 * saves it and returns the page. Others hand the writer a FakePreview or read back what reached
 * the fake desktop or the print server. The browser tests compare what is shown or printed with
 * font measurements or with the PDF writer's file. Report lengths are points and page lengths are
 * pixels, with 0.75 points to a pixel.
 */
#include <filesystem>

#include "platform/pictures/picture_file.h"
#include "platform/printing/printer.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/html/html_markup.h"
#include "tests/support/browser.h"
#include "tests/support/environment.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/print_server.h"
#include "tests/support/reports/conversion_test.h"
#include "tests/support/reports/fake_preview.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Html : public ConversionTest {
 protected:
  // Writes the report anew on each call, so a test can change the builder or the writer between
  // two calls. A failed save is recorded, but the output is still read.
  std::string Convert() {
    EXPECT_EQ(writer->Save(report.Write()), cnOK);
    return ReadFile(writer->OutputPath());
  }

  // Four pixels by one at four bytes each make the 16 bytes. The flat shape makes it visible
  // whether a frame has stretched the picture.
  const std::string png = EncodePng({4, 1, std::vector<uint8_t>(16, 255)});
  std::unique_ptr<AnyFile> writer = library.CreateWriter("htmlfile");
};

// Points become pixels by 4/3: the field at 7.5, 3 lands at 10px, 4px, its 9 point font becomes
// 12px and the line of 30 is 40px high. Two details of 600 points cannot share a page of 1008px,
// which is 756 points, so a second page block follows. The label at 600 points would start at
// 800px, outside the width of 768px, and is left out.
TEST_F(Html, EachObjectIsOnePositionedElementInItsPageBlock) {
  report.Numbered(2).Detail(
      600,
      {Field("' a'").At(7.5, 3).Font("Times New Roman", 9, kBoldBit).Align(cnALIGN_RIGHT).Pen(48, 32, 16),
       Box(30, 15).Fill(255, 128, 0).Set("PENPAT", 3), VerticalLine(30), Label("beyond").At(600, 0)});
  const std::string page = Convert();
  EXPECT_THAT(page, testing::StartsWith("<!DOCTYPE html>\r\n<HTML>\r\n  <HEAD>\r\n"));
  EXPECT_THAT(page, HasSubstr("BODY {margin:24.000px 24.000px;"));
  EXPECT_THAT(
      page,
      HasSubstr(
          "</DIV>\r\n  <DIV CLASS=\"PAGE\" STYLE=\"width:768px;height:1008px;page-break-before:always;\">"));
  EXPECT_THAT(page, HasSubstr("top:4.000px;left:10.000px;width:266.667px;height:16.000px;white-space:pre;"
                              "text-align:right;font:bold 12px 'Times New Roman','Liberation Serif',serif;"
                              "font-kerning:none;;color:#302010\">&nbsp;a</P>\r\n"));
  EXPECT_THAT(page, HasSubstr("Font:0;background-color:#FF8000;border-style:dashed;border-width:1px;\">"));
  EXPECT_THAT(
      page,
      HasSubstr("width:0.000px;height:40.000px;border-style:solid;border-width:1px;border-top-width:0px;"));
  EXPECT_THAT(page, Not(HasSubstr("beyond")));
  EXPECT_THAT(page, testing::EndsWith("  </DIV>\r\n</BODY>\r\n</HTML>\r\n"));
}

// The border declarations of the boxes, in the order of the file.
std::vector<std::string> BoxBorders(const std::string& page) {
  std::vector<std::string> borders;
  for (const std::string_view line : SplitLines(page)) {
    const size_t start = line.find("Font:0;");
    if (start == std::string_view::npos) continue;
    const size_t end = line.find("border-width:", start);
    // Skips the 7 characters of "Font:0;" and stops before the width:
    // "Font:0;border-style:dotted;border-width:1px" gives "border-style:dotted;".
    borders.emplace_back(line.substr(start + 7, end - start - 7));
  }
  return borders;
}

TEST_F(Html, ABoxFromTheTitleThatCrossesPagesIsDrawnInPieces) {
  const auto dotted = [](const char* sides) {
    std::string declarations;
    for (const std::string_view side : Split(sides, ' '))
      declarations += fmt::format("border-{}-style:dotted;", side);
    return declarations;
  };
  // It ends 10 into the summary.
  report.Numbered(3)
      .Title(30, {Box(100, 20 + 15 + 400 + 15 + 10).At(0, 10).Set("PENPAT", 1)})
      .Detail(400, {})
      .Summary(20, {});
  // Three details of 400 need three pages. Only the first piece has a top and only the last a
  // bottom, so together they read as one box.
  EXPECT_THAT(BoxBorders(Convert()),
              ElementsAre(dotted("left right top"), dotted("left right"), dotted("left right bottom")));

  // The title, detail and summary stay as they were and only the rows change. With one record the
  // box fits on one page, and a single declaration covers its four sides.
  writer = library.CreateWriter("HTMLFile");
  report.Numbered(1);
  EXPECT_THAT(BoxBorders(Convert()), ElementsAre("border-style:dotted;"));
}

TEST_F(Html, DataCannotInjectMarkup) {
  // Every row serves as shown text, as link target and as picture name, because the field, its
  // HyperLink comment and the image's NAME all evaluate t.
  report.CodePage(1251).Rows("T:C30", {{"<b>&amp;Ж"}, {"x\" onclick=\"y"}, {" JavaScript:alert(1)"}});
  report.Header("FONTFACE", "a';\"><i>")
      .Detail(15, {Field("t").Font("", 9).Comment("HyperLink=t"),
                   Image("", 9, 9).Set("OFFSET", 2).Set("NAME", "t")});
  const std::string page = Convert();
  // The Cyrillic letter, read through code page 1251, must therefore appear as the numeric
  // reference &#1046;.
  EXPECT_TRUE(IsAscii(page));
  EXPECT_THAT(page, HasSubstr(">&lt;b&gt;&amp;amp;&#1046;</A>"));
  EXPECT_THAT(page, HasSubstr(R"(<A HREF="x&quot; onclick=&quot;y">)"));
  // An apostrophe would end the quoted font name in the style, so it is written as the CSS escape
  // \27, whose closing blank keeps the next character out of the escape. The quote and brackets
  // are then escaped for the HTML attribute.
  EXPECT_THAT(page, HasSubstr(R"('a\27 ;&quot;&gt;&lt;i&gt;')"));
  for (const auto* part : {"<b>", "<i>", " onclick=\"", "HREF=\"Java"})
    EXPECT_THAT(page, Not(HasSubstr(part)));
}

TEST_F(Html, PicturesTravelWithAMailAndSurviveBeingCopiedOntoThemselves) {
  WriteFile(report.Folder() / "a#1.png", png);
  // The report spells the name in capitals while the file has small letters, so the file must be
  // found regardless of case. The frame of 75 x 37.5 points is 100 x 50 pixels, in which the 4 x 1
  // picture keeps its shape at 100 x 25.
  report.Detail(60, {Image("A#1.PNG", 75, 37.5).Set("GENERAL", 1), Image("missing.png", 9, 9)});
  writer->nOutPutType = cnOUTPUT_EMAIL;
  writer->cSendTo = "a@example.com";
  const std::string page = Convert();
  // A bare # in an address starts a fragment, so the file name has to carry it as %23.
  EXPECT_THAT(page, testing::ContainsRegex(R"(SRC="a%231.png"[^>]*width:100.000px;height:25.000px)"));
  EXPECT_THAT(page, HasSubstr(R"(SRC="missing.png")"));
  EXPECT_EQ(desktop.sent.at(0).htmlBody, page);
  // The missing picture keeps its element in the page but adds no attachment.
  EXPECT_THAT(desktop.sent[0].attachments, ElementsAre(report.Folder() / "a#1.png"));
  // The page is saved beside the picture, so source and target of a copy are the same file. Its
  // bytes must still be there afterwards.
  EXPECT_EQ(ReadFile(report.Folder() / "a#1.png"), png);
}

// Frames of 100 x 50 and 20 x 10 pixels.
TEST_F(Html, PicturesKeepTheirShapeOrTheirSizeInsideTheirFramesOnBothRoads) {
  WriteFile(report.Folder() / "wide.png", png);
  WriteFile(report.Folder() / "large.png", EncodePng({40, 20, std::vector<uint8_t>(40 * 20 * 4, 255)}));
  // GENERAL 1 scales the picture to the frame and keeps its shape, so 4 x 1 becomes 100 x 25.
  // GENERAL 0 keeps the picture's own size and cuts off what sticks out: 40 x 20 in a frame of 20
  // x 10 loses 20 pixels on the right and 10 at the bottom.
  report.Detail(60,
                {Image("wide.png", 75, 37.5).Set("GENERAL", 1), Image("wide.png", 75, 37.5).Set("GENERAL", 0),
                 Image("large.png", 15, 7.5).Set("GENERAL", 0)});
  FakePreview preview(library.GetHost(), report.Write());
  writer->cSaveFolder = report.Folder().Path();
  ASSERT_EQ(writer->SavePreview(preview, {}), cnOK);
  // The items of a braced list are evaluated from left to right, so the page made from the preview
  // is read before Convert saves again with the same writer.
  for (const std::string& page : {ReadFile(writer->OutputPath()), Convert()}) {
    EXPECT_THAT(page,
                testing::ContainsRegex("width:100.000px;height:25.000px;border:0px;"
                                       ".*width:4.000px;height:1.000px;border:0px;"
                                       ".*width:40.000px;height:20.000px;clip-path:inset\\(0px 20.000px "
                                       "10.000px 0px\\);border:0px;"));
  }
}

TEST_F(Html, OfPicturesWithOneNameTheFirstThatExistsIsCopied) {
  const TemporaryFolder first;
  const TemporaryFolder second;
  WriteFile(first / "a.png", png);
  WriteFile(second / "a.png", "another");
  // All three would be copied to the name a.png. The first does not exist, so the second takes the
  // name, and the third has to be linked where it lies.
  report.Detail(15, {Image("gone/a.png", 9, 9), Image(first / "a.png", 9, 9), Image(second / "a.png", 9, 9)});
  writer->lKeepImgFileWithOutPut = true;
  // Named from the page, which lies in a folder beside it.
  const std::string& other = second.Path();
  // The path ends in a slash, so the search starts before it and finds the slash ahead of the
  // folder's name: "/tmp/xyz/" gives "xyz/".
  EXPECT_THAT(Convert(),
              HasSubstr(R"(SRC="../)" + other.substr(other.rfind('/', other.size() - 2) + 1) + "a.png"));
  EXPECT_EQ(ReadFile(report.Folder() / "a.png"), png);
}

// The pictures lie in the report's folder and the page in a folder inside it; then the whole moves, as when
// it is served from another machine.
TEST_F(Html, ABrowserFindsEveryPictureWhereverThePageAndItsPicturesMoveTogether) {
  std::filesystem::create_directories(report.Folder() / "image");
  std::filesystem::create_directories(report.Folder() / "out");
  WriteFile(report.Folder() / "image/Logo.png", png);
  // The same file is named in two other spellings, once as a fixed name and once by an expression.
  // The third picture comes from the table's PHOTO field and has no file of its own.
  report.Rows("PHOTO:G", {{Binary{png}}})
      .Detail(40, {Image("image/logo.png", 30, 30),
                   Image("", 30, 30).Set("OFFSET", 2).Set("NAME", "'image/LOGO.png'").At(40, 0),
                   Image("", 30, 30).Set("OFFSET", 1).Set("NAME", "data.photo").At(80, 0)});
  const std::string path = report.Write();
  // Drops the closing slash, so that "-moved" extends the folder's own name instead of naming
  // something inside it.
  const std::string folder = report.Folder().Path().substr(0, report.Folder().Path().size() - 1);
  for (const bool keepsPictures : {false, true}) {
    SCOPED_TRACE(keepsPictures);
    const auto html = library.CreateWriter("HTMLFile");
    html->cSaveFolder = report.Folder() / "out";
    html->lKeepImgFileWithOutPut = keepsPictures;
    ASSERT_EQ(html->Save(path), cnOK);
    // From here on an absolute path into the old folder leads nowhere, so a picture is found only
    // if the page names it relative to itself.
    std::filesystem::rename(folder, folder + "-moved");
    // Runs at the end of each turn, also when an ASSERT returns early. Without it the second turn
    // would not find the report at its path.
    const Finally moveBack([&] { std::filesystem::rename(folder + "-moved", folder); });
    const ShownPage shown = ShowInBrowser(folder + "-moved/out/report.html");
    ASSERT_EQ(shown.pictures.size(), 3);
    for (const ShownPicture& picture : shown.pictures) EXPECT_TRUE(picture.isFound) << picture.source;
  }
}

TEST_F(Html, AFileThatIsNotAPictureIsNamedInAWarningAsThePdfNamesIt) {
  WriteFile(report.Folder() / "torn.png", "not a picture");
  WriteFile(report.Folder() / "logo.png", png);
  report.Rows("FILE:C12", {{"torn.png"}, {"logo.png"}, {"torn.png"}})
      .Detail(30, {Image("", 40, 20).Set("OFFSET", 2).Set("NAME", "ALLTRIM(file)"),
                   Image("torn.png", 40, 20).Set("GENERAL", 2).At(50, 0)});
  const std::string path = report.Write();
  std::vector<std::vector<std::string>> warnings;
  for (const char* className : {"HTMLFile", "PDFFile"}) {
    const auto saving = library.CreateWriter(className);
    EXPECT_EQ(saving->Save(path), cnOK);
    warnings.push_back(Logged(*saving));
  }
  // The torn file is placed five times, in two rows by the expression and in all three by its
  // fixed name, yet exactly one warning is expected.
  EXPECT_THAT(warnings[0], ElementsAre(HasSubstr("torn.png: not a BMP, PNG, JPEG or GIF picture")));
  EXPECT_EQ(warnings[0], warnings[1]);
}

TEST_F(Html, PreviewPagesAreWrittenAsChosen) {
  report.Numbered(3).Detail(600, {Field("'p' + STR(id, 1)")});
  FakePreview preview(library.GetHost(), report.Write());
  // Empties page 2, which the choice below still asks for.
  preview.pages[1].clear();
  writer->cExportFileName = "pages";
  writer->cSaveFolder = report.Folder().Path();
  // Pages 3, 2, 1 in two copies that are not collated come out as p3, p3, p1, p1, since the
  // emptied page adds nothing. A page break stands before each page but the first.
  ASSERT_EQ(writer->SavePreview(preview, {{3, 2, 1}, 2, false}), cnOK);
  EXPECT_THAT(
      ReadFile(writer->OutputPath()),
      testing::MatchesRegex(".*top:0.000px;left:0.000px.*>p3<.*always.*>p3<.*always.*>p1<.*always.*>p1<.*"));
  // The writer is expected to report a folder that does not exist, not to create it.
  writer->cSaveFolder = report.Folder() / "missing";
  EXPECT_EQ(writer->SavePreview(preview, {}), cnCANNOT_INSTANCE_HTML_FILE);
}

struct OnPaper {
  double left, top;
  double fontSize;  // points
};

// Where the page puts the element that shows the text, in points from the corner of the paper, and how large.
// The text is neither bold nor italic.
OnPaper PlaceOnPaper(const std::string& page, std::string_view text) {
  // Reads the number right after the key, and stod stops at the unit, so "left:10.000px" gives 10.
  // A missing key gives -1000, far off any paper, so a comparison fails instead of throwing.
  // "font:bold 12px" would throw, hence the limit to plain text.
  const auto number = [](std::string_view line, std::string_view key) {
    const size_t at = line.find(key);
    return at == std::string_view::npos ? -1000 : std::stod(std::string(line.substr(at + key.size())));
  };
  // The element's place counts from inside the body's margin, while the paper's corner lies
  // outside it. With a margin of 24 and a left of 10 the element is 34 pixels from the edge, or
  // 25.5 points.
  const double margin = number(page, "BODY {margin:");
  for (const std::string_view line : SplitLines(page)) {
    // Takes the first line with the text, so a text repeated on later pages is measured on the
    // first.
    if (line.find(text) == std::string_view::npos) continue;
    return {(margin + number(line, "left:")) * cnPOINTS_PER_PIXELS,
            (margin + number(line, "top:")) * cnPOINTS_PER_PIXELS,
            number(line, "font:") * cnPOINTS_PER_PIXELS};
  }
  return {-1000, -1000, 0};
}

TEST_F(Html, PrintsItsPagesAsTheyAreLaidOut) {
  const PrintServer server;
  desktop.onPrint = PrintOnDefaultPrinter;
  report.PageHeader(30, {Label("Ledger").At(200, 10).Font("Times New Roman", 14)})
      .Detail(300, {Box(150, 40).At(20, 20).Fill(255, 255, 0), Field("'Row ' + TRANSFORM(id)").At(30, 30)})
      .Numbered(5);
  writer->nOutPutType = cnOUTPUT_PRINT;
  std::string page;
  {
    // An office suite reads the positioned page blocks as running text.
    const ScopedProgram office("soffice", "exit 1");
    // Printing happens within this call, so it has to run while the failing soffice is in place.
    // The page is declared outside the block because the checks below still need it.
    page = Convert();
  }
  ASSERT_EQ(server.JobFiles().size(), 1);
  const std::string job = server.JobFiles().back();
  EXPECT_TRUE(IsValidPdf(job));
  EXPECT_THAT(PdfPageTexts(job), ElementsAre("Ledger Row 1 Row 2", "Ledger Row 3 Row 4", "Ledger Row 5"));
  // The page gives its texts sizes of whole pixels.
  for (const auto& [text, face] : {std::pair{"Ledger", "Times New Roman"}, {"Row", "Arial"}}) {
    const PdfWord printed = FindPdfWord(job, text);
    // The ">" ties the search to the start of an element's text, so the same letters elsewhere in
    // a line do not match.
    const auto [left, top, fontSize] = PlaceOnPaper(page, std::string(">") + text);
    EXPECT_NEAR(printed.left, left, 2) << text;
    EXPECT_NEAR(printed.top, top, 4) << text;
    const double shownWidth = library.GetHost().fonts.Find(face, fontSize).Width(text) * cnPOINTS_PER_PIXELS;
    EXPECT_NEAR(printed.right - printed.left, shownWidth, 0.3) << text;
  }
  const PdfWord row = FindPdfWord(job, "Row");
  // The text starts 10 points inside the box, so a point 5 to its left lies on the yellow fill and
  // not on a letter.
  EXPECT_EQ(RenderedPage(job).ColorAt(row.left - 5, row.top), 0xFFFF00);

  FakePreview preview(library.GetHost(), report.Write());
  // Pages print in the order chosen, 3 before 1, and as a second job, so the first job's file
  // remains for the comparison.
  ASSERT_EQ(writer->SavePreview(preview, {.pages = {3, 1}}), cnOK);
  ASSERT_EQ(server.JobFiles().size(), 2);
  EXPECT_THAT(PdfPageTexts(server.JobFiles().back()), ElementsAre("Ledger Row 5", "Ledger Row 1 Row 2"));
  // The heading must keep its height on the paper whichever page is printed first.
  EXPECT_EQ(FindPdfWord(server.JobFiles().back(), "Ledger").top, FindPdfWord(job, "Ledger").top);
}

// In a browser.

TEST_F(Html, ABrowserShowsEachTextWholeInTheLinesAndTheFaceThatTheLayoutGaveIt) {
  const std::string phone = "(206) 555-9857";
  // Each in a frame that it fills exactly, as the layout measures it at the page's size.
  const auto fitted = [&](Record text, const std::string& shown, const std::string& face) {
    // Measures in pixels at the size the page will use and turns that into points for the frame.
    // With no room to spare, a browser that used a wider face would wrap or cut the text.
    const double width = library.GetHost().fonts.Find(face, html::TextSizeOf(9)).Width(shown);
    return text.Font(face, 9).Size(width * cnPOINTS_PER_PIXELS, 12);
  };
  const std::string faces[] = {"Arial",       "Arial Narrow", "Times New Roman",
                               "Courier New", "Tahoma",       "Georgia"};
  ReportBuilder::Objects objects;
  // Each face adds a label and then a field, so text i belongs to face i / 2, and the even ones
  // are the labels.
  for (size_t i = 0; i < std::size(faces); ++i) {
    objects.push_back(fitted(Label(faces[i] + " Phone:"), faces[i] + " Phone:", faces[i]).At(0, 15.0 * i));
    objects.push_back(fitted(Field("phone"), phone, faces[i]).At(250, 15.0 * i));
  }
  objects.push_back(Field("notes").Font("Arial", 9).Size(90, 12).Stretch().At(0, 100));
  report
      .Rows("PHONE:C14 NOTES:C80",
            {{phone, "Opens a second dining room in May and has asked for two deliveries"}})
      .Detail(150, objects);
  Convert();

  const ShownPage shown = ShowInBrowser(writer->OutputPath());
  ASSERT_EQ(shown.texts.size(), 2 * std::size(faces) + 1);
  for (size_t i = 0; i < 2 * std::size(faces); ++i) {
    const ShownText& text = shown.texts[i];
    const std::string& face = faces[i / 2];
    SCOPED_TRACE(text.text);
    EXPECT_EQ(text.text, i % 2 == 0 ? face + " Phone:" : phone);
    EXPECT_EQ(text.lines, 1);
    EXPECT_FALSE(text.isCut);
    EXPECT_NEAR(text.width, library.GetHost().fonts.Find(face, html::TextSizeOf(9)).Width(text.text), 0.5);
  }
  const ShownText& notes = shown.texts.back();
  // The text holds the layout's own line breaks. Four lines in the text and four on the screen
  // mean that the browser added none.
  EXPECT_EQ(Split(notes.text, '\n').size(), 4) << notes.text;
  EXPECT_EQ(notes.lines, 4) << notes.text;
  EXPECT_FALSE(notes.isCut);
}

TEST_F(Html, ABrowserShowsAlignmentsDecorationsAndRoundCornersAsThePdfDoes) {
  // The box has no text, so its link gives PlaceOnPaper something to find it by.
  report.Detail(90,
                {Label("right").Align(cnALIGN_RIGHT), Label("centre").Align(cnALIGN_CENTER).At(0, 15),
                 Field("'under'").Font("Arial", 9, kUnderlineBit).At(0, 30),
                 Label("both").Font("Arial", 9, kUnderlineBit | kStrikeThruBit).At(0, 45),
                 Box(100, 50).Fill(0, 0, 255).Set("OFFSET", 40).At(300, 0).Comment("HyperLink='http://box'"),
                 // The PDF ends each line of a wrapped text at its last word, and right-aligns that.
                 Field("'Total  for the  year'").Align(cnALIGN_RIGHT).Size(60, 12).Stretch().At(0, 60)});
  const std::string page = Convert();
  const ShownPage shown = ShowInBrowser(writer->OutputPath());
  ASSERT_EQ(shown.texts.size(), 5);
  EXPECT_EQ(shown.texts[4].text, "Total  for the\nyear") << "no line ends in blanks";
  // A text at the right edge leaves all its free room on the left, and a centred one has equal
  // gaps on both sides.
  EXPECT_NEAR(shown.texts[0].rightGap, 0, 0.5);
  EXPECT_GT(shown.texts[0].leftGap, 200);
  EXPECT_NEAR(shown.texts[1].leftGap, shown.texts[1].rightGap, 0.5);
  EXPECT_GT(shown.texts[1].leftGap, 100);
  EXPECT_EQ(shown.texts[2].decoration, "underline");
  EXPECT_EQ(shown.texts[3].decoration, "underline line-through");

  const std::string printed = report.Folder() / "printed.pdf";
  PrintFromBrowser(writer->OutputPath(), printed);
  const auto [left, top, size] = PlaceOnPaper(page, "http://box");
  const RenderedPage sheet(printed);
  // One point inside the corner the paper is still white, while the middle of the top edge and the
  // centre of the 100 x 50 box are blue.
  EXPECT_EQ(sheet.ColorAt(left + 1, top + 1), 0xFFFFFF) << "the corner is round";
  EXPECT_EQ(sheet.ColorAt(left + 50, top + 2), 0x0000FF);
  EXPECT_EQ(sheet.ColorAt(left + 50, top + 25), 0x0000FF);
}

// The sheets of paper that a browser prints, beside the pages of the PDF.
struct Sheets {
  int count;
  std::pair<double, double> size;
  PdfWord mark;  // where the first page shows a word
};

Sheets SheetsOf(const std::string& pdf, const std::string& mark) {
  // The path is handed to the shell as $0 and never becomes part of the script, so blanks or
  // quotes in it do no harm. Without a "Pages:" line the output is empty and stoi throws.
  const int count = std::stoi(OutputOf({"sh", "-c", "pdfinfo \"$0\" | sed -n 's/^Pages: *//p'", pdf}));
  return {count, PdfPageSize(pdf), FindPdfWord(pdf, mark)};
}

TEST_F(Html, PrintedFromABrowserEachPageIsOneSheetOfTheReportsPaperAsInThePdf) {
  const TemporaryFolder demo;
  // The entries share one builder and are evaluated in order, so each Write saves what has been
  // set up to then: "a4" and "a3" still have the three rows and the field of "letter", and only
  // their paper differs.
  const struct {
    std::string report;
    std::string mark;
  } reports[] = {
      {report.Header("EXPR", "")
           .Numbered(3)
           .Detail(500, {Field("'Row ' + TRANSFORM(id)").At(30, 30)})
           .Write("letter"),
       "Row"},
      {report.Header("EXPR", "PAPERSIZE=9").Write("a4"), "Row"},
      {report.Header("EXPR", "ORIENTATION=1\r\nPAPERSIZE=8").Write("a3"), "Row"},
      // It prints on the whole paper, into the printer's offsets.
      {report.Header("EXPR", "").Header("TOP", true).Title(20, {Label("Edge")}).Write("whole"), "Edge"},
      {WriteDemo(demo.Path()), "Juniper"},
      {demo / "orders.frx", "Juniper"},
  };
  for (const auto& [path, mark] : reports) {
    SCOPED_TRACE(path);
    // A new writer for each file keeps settings from passing between the two classes. Both files
    // go to the report's folder, also for the demo reports, which lie elsewhere.
    const auto save = [&](std::string_view className) {
      auto saving = library.CreateWriter(className);
      saving->cSaveFolder = report.Folder().Path();
      EXPECT_EQ(saving->Save(path), cnOK);
      return saving->OutputPath();
    };
    const std::string pdf = save("PDFFile");
    const std::string printed = report.Folder() / "printed.pdf";
    // The same file name is used in every turn, so it has to be measured before the next one
    // prints.
    PrintFromBrowser(save("HTMLFile"), printed);
    const Sheets sheets = SheetsOf(printed, mark);
    const Sheets pages = SheetsOf(pdf, mark);
    EXPECT_EQ(sheets.count, pages.count);
    EXPECT_NEAR(sheets.size.first, pages.size.first, 1);
    EXPECT_NEAR(sheets.size.second, pages.size.second, 1);
    // The page gives its texts sizes of whole pixels.
    EXPECT_NEAR(sheets.mark.left, pages.mark.left, 1);
    EXPECT_NEAR(sheets.mark.top, pages.mark.top, 2);
  }
}

TEST_F(Html, AFailedWriteIsReportedAndNothingIsShown) {
  // /dev/full can be opened but refuses every write for lack of space, so the failure comes from
  // writing and not from creating the file.
  std::filesystem::create_symlink("/dev/full", report.Folder() / "report.html");
  writer->nOutPutType = cnOUTPUT_SCREEN;
  report.Numbered(5000).Detail(15, {Field("id")});
  EXPECT_EQ(writer->Save(report.Write()), cnCANNOT_INSTANCE_HTML_FILE);
  // The failed run must leave the table on its first record, not somewhere among the 5000.
  EXPECT_EQ(library.GetRuntime().Session().Selected()->RecNo(), 1);
  // Output to the screen would open the finished file, which must not happen with a broken one.
  EXPECT_THAT(desktop.opened, testing::IsEmpty());
}

}  // namespace
}  // namespace norvex::test
