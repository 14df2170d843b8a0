/*
 * Converts small reports into workbooks in three layouts and reads the files back to check the
 * kind, place, colour and text of what is on the sheets. The first fixture writes straight from a
 * report or through a preview, to one fixed path, so a later conversion replaces the earlier
 * workbook. The second sends the same kind of workbook to a print server and compares the printed
 * pages with the sheets. Sheets come back in the order of their tabs, which runs from the report's
 * last page to its first; many indexes below rely on that.
 */
#include "shared/classes/norvex/excel/excel_file.h"

#include <filesystem>

#include "platform/files/paths.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/strings.h"
#include "tests/shared/classes/norvex/excel/workbook_reader.h"
#include "tests/support/environment.h"
#include "tests/support/office_tools.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/print_server.h"
#include "tests/support/reports/conversion_test.h"
#include "tests/support/reports/fake_preview.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// How much goes into cells: nothing in the normal layout, the numbers in the plain one, numbers
// and texts in the full plain one. What has no cell is a shape.
enum class Layout { kNormal, kPlain, kFullPlain };

// Borders between cells lie on whole pixels.
MATCHER_P4(Covers, left, top, right, bottom, "") {
  *result_listener << arg.left << " " << arg.top << " " << arg.right << " " << arg.bottom;
  // A pixel is 0.75 points, so an edge moved to the nearest pixel is off by at most 0.375.
  return std::max({std::abs(arg.left - left), std::abs(arg.top - top), std::abs(arg.right - right),
                   std::abs(arg.bottom - bottom)}) < 0.38;
}

// Fixture for the tests that read the workbook. A test describes its report, converts it with
// Convert or Export, and looks up items by their text or, for shapes without text, by their kind.
class Excel : public ConversionTest {
 protected:
  // A printer without unprintable edges makes a band's positions those of the sheet.
  Excel() {
    desktop.printer = PrinterMetrics{.physicalWidth = 850, .physicalHeight = 1100, .printableHeight = 1100};
  }

  // Made directly and not by the library, so that a test can choose the Excel version.
  std::unique_ptr<AnyFile> Writer(Layout layout, int version = excel::kVersion) {
    auto writer = std::make_unique<ExcelFile>(library.GetHost(), version);
    writer->lPlainExcel = layout != Layout::kNormal;
    // The full plain layout needs both flags; this one comes on top of lPlainExcel.
    writer->lPlainExcelFull = layout == Layout::kFullPlain;
    writer->lDisplayStatus = true;
    writer->cSaveFolder = report.Folder().Path();
    writer->cExportFileName = "book";
    return writer;
  }

  // Writes the report anew each time, so a test may change it between two conversions.
  std::vector<ReadSheet> Convert(Layout layout, int version = excel::kVersion) {
    EXPECT_EQ(Writer(layout, version)->Save(report.Write()), cnOK);
    return ReadWorkbook(path);
  }

  // The other road into a workbook: from the laid out pages of a preview, with a choice of pages
  // and copies.
  std::vector<ReadSheet> Export(Layout layout, FakePreview& preview, const PageSelection& selection = {}) {
    EXPECT_EQ(Writer(layout)->SavePreview(preview, selection), cnOK);
    return ReadWorkbook(path);
  }

  void AddOneOfEach() {
    // Two pixels of four bytes each. At twice as wide as high, the picture fills 30 by 15 points
    // of its frame of 30 by 60.
    WriteFile(report.Folder() / "logo.png", EncodePng({2, 1, std::vector<uint8_t>(8, 255)}));
    report.Detail(120,
                  {Box(300, 90).At(15, 15).Fill(0, 0, 255),
                   Label("Total <&>")
                       .At(30, 30)
                       .Size(90, 15)
                       .Pen(200, 0, 0)
                       .Comment("HyperLink='https://a.example/?x&y'"),
                   Field("-1234.5").Numeric("$99,999.99").At(150, 30).Size(90, 15).Fill(255, 255, 0),
                   HorizontalLine(210).At(30, 60), Image("logo.png", 30, 60).At(330, 15).Set("GENERAL", 1)});
  }

  const std::string path = report.Folder() / "book.xlsx";
};

TEST_F(Excel, EachLayoutPutsTheObjectsInTheirPlacesAsShapesOrCells) {
  AddOneOfEach();
  const struct {
    Layout layout;
    std::string label, amountKind, amount, boxFill;
  } cases[] = {{Layout::kNormal, "Text Box", "Text Box", "$-1,234.50", "0000FF"},
               {Layout::kPlain, "Text Box", "number", "-1234.5", ""},
               {Layout::kFullPlain, "text", "number", "-1234.5", ""}};
  // A number that becomes a cell keeps its plain value and gets the report's mask as a number
  // format. In a shape the mask has already been applied to the text, so there is no format to
  // expect.
  for (const auto& [layout, labelKind, amountKind, amountText, boxFill] : cases) {
    SCOPED_TRACE(static_cast<int>(layout));
    const ReadSheet sheet = Convert(layout).at(0);
    EXPECT_THAT(sheet.Contents(),
                UnorderedElementsAre("Rectangle", "Line", "Picture", labelKind + " Total <&>",
                                     amountKind + " " + amountText));
    const SheetItem& label = sheet["Total <&>"];
    EXPECT_THAT(label, Covers(30, 30, 120, 45));
    EXPECT_EQ(label.color, "C80000");
    EXPECT_EQ(label.link, "https://a.example/?x&y");
    const SheetItem& amount = sheet[amountText];
    EXPECT_THAT(amount, Covers(150, 30, 240, 45));
    EXPECT_EQ(amount.fill, "FFFF00");
    EXPECT_EQ(amount.numberFormat, layout == Layout::kNormal ? "" : "$#,##0.00");
    EXPECT_THAT(sheet["Line"], Covers(30, 60, 240, 60));
    EXPECT_THAT(sheet["Picture"], Covers(330, 15, 360, 30));
    // The plain layouts draw the box without its fill.
    EXPECT_EQ(sheet["Rectangle"].fill, boxFill);
  }
}

// The edges lie between pixels, and the wider total splits the columns of the amounts above it.
TEST_F(Excel, AmountsOfManyPagesAddUpAndStayInTheirPlaces) {
  // Multiples of a quarter are exact in binary, so the sum below can be compared without a
  // tolerance: 5050 * 1000.25 = 5051262.5.
  const Record amount = Field("id * 1000.25").Numeric("9,999,999.99");
  report.Numbered(100)
      .Detail(20.1,
              {Field("'row' + TRANSFORM(id)").At(0, 14).Size(60, 6), amount.At(250.4, 14).Size(70.1, 6)})
      .Summary(30, {amount.Total(cnTOTAL_SUM).At(230, 14).Size(80, 12)});
  for (const Layout layout : {Layout::kPlain, Layout::kFullPlain}) {
    const auto sheets = Convert(layout);
    ASSERT_EQ(sheets.size(), 3);
    double sum = 0;
    // The record number runs on from page to page, while the line starts again on each.
    for (int id = 1, page = 1; page <= 3; ++page) {
      // Page 1 is the last tab, sheets[2], and page 3 is sheets[0].
      const ReadSheet& sheet = sheets[3 - page];
      EXPECT_EQ(sheet.name, "Page " + std::to_string(page));
      for (int line = 0; const SheetItem& item : sheet.items) {
        // The total's cell begins at 230 and the amounts at 250.4, so this keeps the total out of
        // the sum.
        if (item.kind != "number" || item.left < 240) continue;
        sum += std::stod(item.text);
        // The third amount of a page, for example, begins at 14 + 2 * 20.1 = 54.2.
        const double top = 14 + 20.1 * line++;
        EXPECT_THAT(item, Covers(250.4, top, 320.5, top + 6));
        EXPECT_NEAR(sheet["row" + std::to_string(id++)].top, top, 0.38);
      }
    }
    EXPECT_EQ(sum, 5051262.5);
    // The summary follows the last record, so it is on the last page and thus in the first tab.
    EXPECT_EQ(sheets[0]["5051262.5"].numberFormat, "0.00");
  }
}

// Run in the full plain layout, because there the texts become cells, where a leading =, +, - or @
// could be taken for a formula and 00123 for a number.
TEST_F(Excel, DataNeverBecomesAFormulaANumberOrAScript) {
  report.Rows("CODE:C20", {{"=1+1"}, {"+49 30"}, {"-5"}, {"@SUM(A1)"}, {"00123"}, {"a\tb\x01"}})
      .Detail(15, {Field("code").Comment("HyperLink='javascript:alert(1)'")})
      .Summary(15, {Field("12345").Numeric("999")});
  const ReadSheet sheet = Convert(Layout::kFullPlain).at(0);
  // The tab reads back as four spaces and the control character is gone. 12345 does not fit the
  // mask 999, so its asterisks are a text and not a number.
  EXPECT_THAT(sheet.Contents(), ElementsAre("text =1+1", "text +49 30", "text -5", "text @SUM(A1)",
                                            "text 00123", "text a    b", "text ***"));
  EXPECT_EQ(sheet["=1+1"].link, "");
}

TEST_F(Excel, WhatCannotHaveItsCellBecomesATextBox) {
  // The first number keeps its cell. The label and the second number get in its way, and the third
  // is 0.1 points high, too thin for a row.
  report.Detail(90, {Label("under").At(0, 30), Field("1").Numeric().At(90, 30),
                     Field("2").Numeric().At(120, 36), Field("3").Numeric().At(0, 60).Size(60, 0.1)});
  for (const Layout layout : {Layout::kPlain, Layout::kFullPlain}) {
    EXPECT_THAT(Convert(layout).at(0).Contents(),
                UnorderedElementsAre("Text Box under", "number 1", "Text Box 2", "Text Box 3"));
  }
}

// White letters on a blue box would vanish on the sheet once the plain layouts drop the fill, so
// they turn blue. The other label has no box behind it and stays white.
TEST_F(Excel, WhiteTextTakesTheColourOfTheFillThatItLoses) {
  report.Detail(90, {Box(300, 30).Fill(0, 0, 255), Label("on").At(9, 9).Pen(255, 255, 255),
                     Label("hidden").At(9, 60).Pen(255, 255, 255)});
  for (const Layout layout : {Layout::kNormal, Layout::kPlain, Layout::kFullPlain}) {
    const ReadSheet sheet = Convert(layout).at(0);
    EXPECT_EQ(sheet["on"].color, layout == Layout::kNormal ? "FFFFFF" : "0000FF");
    EXPECT_EQ(sheet["hidden"].color, "FFFFFF");
  }
}

TEST_F(Excel, RowsAreNoHigherThanTheStandardAndOnlyTextsMakeThem) {
  report.Title(90, {Box(50, 50)}, {{"PAGEBREAK", true}}).Detail(90, {Label("text").At(0, 30).Size(60, 15)});
  const auto sheets = Convert(Layout::kFullPlain);
  // The text lies from 30 to 45. Two standard rows reach 25.5 and one of 4.5 reaches its top; then
  // 12.75 and 2.25 make up its 15 points.
  EXPECT_EQ(sheets.at(0).rowHeights, "12.75 12.75 4.5 12.75 2.25");
  // The title's page holds a box and no text, so its rows are left as they were.
  EXPECT_EQ(sheets.at(1).rowHeights, "");
}

// The first number would begin at 6, inside the first row; it moves up to 0 and keeps its height
// of 15. The second has a field of 15 points, too narrow for nine digits, which Excel would show
// as number signs. Its cell grows to the left, from 120 to 90, and the right edge stays at 135.
TEST_F(Excel, ANumberInTheFirstRowTakesItWholeAndAWideOneGrowsLeft) {
  report.Detail(60, {Field("7").Numeric().At(0, 6).Size(48, 15),
                     Field("123456789").Numeric().At(120, 30).Size(15, 12)});
  const ReadSheet sheet = Convert(Layout::kPlain).at(0);
  EXPECT_THAT(sheet["7"], Covers(0, 0, 48, 15));
  EXPECT_THAT(sheet["123456789"], Covers(90, 30, 135, 42));
}

// The fields are set in 9 points, and the smaller size is 8. The title is marked PLAIN and keeps
// its height, so its text stays at 9. The number is 8 as a text box in the normal layout, 9 as a
// cell in the plain one, and 8 again in the full plain one.
TEST_F(Excel, StretchingTextIsAPointSmallerUnlessItsBandKeepsItsHeight) {
  report.Title(30, {Field("'fixed'").Stretch()}, {{"PLAIN", true}})
      .Detail(30, {Label("two\rlines"), Field("5").Numeric().Stretch().At(300, 0)});
  for (const Layout layout : {Layout::kNormal, Layout::kPlain, Layout::kFullPlain}) {
    const ReadSheet sheet = Convert(layout).at(0);
    EXPECT_EQ(sheet["fixed"].fontSize, 9);
    EXPECT_EQ(sheet["two|lines"].fontSize, 8);
    EXPECT_EQ(sheet["5"].fontSize, layout == Layout::kPlain ? 9 : 8);
  }
}

// Stretching lines and boxes go behind everything as they are drawn, so the order of drawing decides which
// of them lies in front.
TEST_F(Excel, StretchingBoxesGoBehindStretchingLinesUnlessTheLayoutIsPlain) {
  // The four lines of the field make the band grow, and the shapes beside it with it.
  report.Detail(60, {Field("'a' + CHR(13) + 'b' + CHR(13) + 'c' + CHR(13) + 'd'").Stretch().At(200, 0),
                     Box(100, 50).Stretch().At(0, 5), VerticalLine(50).Stretch().At(120, 5),
                     Box(90, 50).Stretch().At(0, 5)});
  // Listed from back to front. In the plain layout the shapes are drawn as the report lists them:
  // wide box, line, narrow box. Each goes behind the earlier ones, so the narrow box ends at the
  // very back. In the normal layout both boxes end behind the line.
  for (const auto& [layout, order] :
       {std::pair{Layout::kNormal, "box100 box90 line "}, {Layout::kPlain, "box90 line box100 "}}) {
    std::string shapes;
    const ReadSheet sheet = Convert(layout).at(0);
    for (const SheetItem& item : sheet.items) {
      if (item.kind == "Line") shapes += "line ";
      if (item.kind == "Rectangle") shapes += fmt::format("box{} ", std::round(item.right - item.left));
    }
    EXPECT_EQ(shapes, order) << static_cast<int>(layout);
  }
}

// A line has no background for the report's mode to clear, so a "transparent" one shows as in the PDF.
TEST_F(Excel, ALineShowsWhateverItsBackgroundMode) {
  report.Detail(30, {HorizontalLine(80).At(5, 7).Set("MODE", 1)});
  Convert(Layout::kNormal);
  // Looks at the drawing's own XML, since it is the outline's width and colour that matter here;
  // 9525 units are 0.75 points, one pixel.
  const std::string drawing = ZipMember(path, "xl/drawings/drawing1.xml");
  EXPECT_THAT(drawing, testing::HasSubstr("<a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"000000\"/>"));
}

// The red of 200 becomes the full red of 255, and the label ends at 123 and not at 120.
TEST_F(Excel, Version8TakesTheNearestNamedColourAndWiderLabels) {
  AddOneOfEach();
  const SheetItem label = Convert(Layout::kNormal, 8).at(0)["Total <&>"];
  EXPECT_EQ(label.color, "FF0000");
  EXPECT_THAT(label, Covers(30, 30, 123, 45));
}

TEST_F(Excel, SheetsGetTheReportsPaperAndLeftMargin) {
  // The left margin is given in ten-thousandths of an inch: 5000 are half an inch, or 36 points.
  // It goes into the page setup, so the label itself begins at 0 on the sheet.
  report.Detail(15, {Label("a")}).Header("HPOS", 5000);
  // Paper 9 is passed on, 70 falls back to paper 1, and 256 with measures of its own leaves the
  // paper unset.
  const std::pair<std::string, std::string> cases[] = {
      {"PAPERSIZE=9\r\nORIENTATION=1", "paper 9 landscape"},
      {"PAPERSIZE=70", "paper 1 portrait"},
      {"PAPERSIZE=256\r\nPAPERLENGTH=2000\r\nPAPERWIDTH=1500", "paper None portrait"}};
  for (const auto& [printerSettings, paper] : cases) {
    report.Header("EXPR", printerSettings);
    const ReadSheet sheet = Convert(Layout::kNormal).at(0);
    EXPECT_EQ(sheet.setup, paper + ", left 36, fit True, grid False");
    EXPECT_EQ(sheet["a"].left, 0);
  }
}

// A top margin of 625 ten-thousandths of an inch is 4.5 points, and that is where the text lies:
// the printer's own 18 points are not added. With TOP set in the header, the text begins at 0.
TEST_F(Excel, ASheetBeginsBelowThePrintersTopEdge) {
  desktop.printer = PrinterMetrics{.physicalHeight = 792, .offsetY = 18, .printableHeight = 756};
  report.Detail(15, {Label("a")}).Header("TOPMARGIN", 625);
  EXPECT_NEAR(Convert(Layout::kNormal).at(0)["a"].top, 4.5, 0.01);
  report.Header("TOP", true);
  EXPECT_EQ(Convert(Layout::kNormal).at(0)["a"].top, 0);
}

TEST_F(Excel, AnotherProgramPrintsEachSheetAsOnePage) {
  // A band of 700 points leaves no room for a second record on the page.
  report.Numbered(2).Detail(700,
                            {Field("'top' + TRANSFORM(id)"), Field("id / 4").Numeric("9.99").At(380, 680)});
  Convert(Layout::kPlain);
  const std::string text = OutputOf({"pdftotext", "-raw", ConvertToPdf(path), "-"});
  using testing::HasSubstr;
  // The last page's sheet comes first, so id 2 with 2 / 4 = 0.50 precedes id 1. The empty part at
  // the end follows the form feed that pdftotext puts after each page.
  EXPECT_THAT(Split(text, '\f'), ElementsAre(AllOf(HasSubstr("top2"), HasSubstr("0.50")),
                                             AllOf(HasSubstr("top1"), HasSubstr("0.25")), ""));
}

TEST_F(Excel, ThePreviewIsExportedAsShapesOrInFullPlain) {
  AddOneOfEach();
  report.Header("HPOS", 5000);
  FakePreview preview(library.GetHost(), report.Write());
  // A copy of the label's row, moved to the left of the report's margin of 36 points. A sheet has
  // no place to the left of its first column, so the text must come out at 0.
  PreviewRow leftOfMargin = preview.pages[0].at(1);
  leftOfMargin.mSource = "early";
  leftOfMargin.nLeft = 8;
  leftOfMargin.nTop = 200;
  leftOfMargin.lStretch = true;
  preview.pages[0].push_back(leftOfMargin);

  for (const Layout layout : {Layout::kPlain, Layout::kFullPlain}) {
    // From a preview, the plain layout gives the same shapes as the normal one; only the full
    // plain layout makes cells.
    const bool cells = layout == Layout::kFullPlain;
    const auto sheets = Export(layout, preview, {.copies = 2});
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name + ", " + sheets[1].name, "Sheet2, Page 1");
    for (const ReadSheet& sheet : sheets) {
      // The five objects of the report and the row added above.
      EXPECT_EQ(sheet.items.size(), 6);
      EXPECT_THAT(sheet[cells ? "-1234.5" : "$-1,234.50"], Covers(150, 30, 240, 45));
      EXPECT_EQ(sheet["Total <&>"].link, "https://a.example/?x&y");
      EXPECT_EQ(sheet["Rectangle"].fill, cells ? "" : "0000FF");
      EXPECT_EQ(sheet["early"].kind, cells ? "text" : "Text Box");
      EXPECT_EQ(sheet["early"].left, 0);
      // The row is marked as stretching, which makes its text a point smaller in a cell but not in
      // a text box.
      EXPECT_EQ(sheet["early"].fontSize, cells ? 8 : 9);
    }
  }
  // A page that the preview does not have gives a workbook with one empty sheet.
  EXPECT_THAT(Export(Layout::kFullPlain, preview, {.pages = {5}}).at(0).items, testing::IsEmpty());
}

// Of 200 x 100 pixels, which are 150 x 75 points.
TEST_F(Excel, PicturesKeepTheirShapeOrTheirSizeInsideTheirFramesOnBothRoads) {
  OutputOf({"convert", "-size", "200x100", "xc:red", report.Folder() / "wide.png"});
  // GENERAL 1 fits the picture into its frame and keeps its shape: 108 wide makes it 54 high, so
  // it ends at 15 + 54 = 69. GENERAL 0 keeps its own size of 150 by 75, though the frame is
  // larger.
  report.Detail(300, {Image("wide.png", 108, 72).At(30, 15).Set("GENERAL", 1),
                      Image("wide.png", 200, 100).At(30, 150).Set("GENERAL", 0)});
  FakePreview preview(library.GetHost(), report.Write());
  for (const auto& sheets : {Convert(Layout::kNormal), Export(Layout::kNormal, preview)}) {
    ASSERT_EQ(sheets.at(0).items.size(), 2U);
    EXPECT_THAT(sheets[0].items[0], Covers(30, 15, 138, 69));
    EXPECT_THAT(sheets[0].items[1], Covers(30, 150, 180, 225));
  }
}

TEST_F(Excel, AbsurdSizesStillGiveAValidWorkbook) {
  FakePreview preview(library.GetHost(), report.Detail(15, {Label("a")}).Write());
  std::vector<PreviewRow>& rows = preview.pages.at(0);
  rows.resize(3, PreviewRow(rows.at(0)));
  // One character more than a cell may hold, so this text has to go into a text box whole.
  rows[0].mSource.assign(excel::kLongestCellText + 1, 'x');
  // Positions and sizes far beyond the last column and row must be brought back into the sheet. Of
  // the two rows with such values, one becomes a cell and the other a text box.
  rows[1].nLeft = rows[1].nTop = 1e12;
  rows[2].nTop = 100;
  rows[2].nWidth = rows[2].nHeight = 1e12;
  rows[2].nFontSize = 0;
  EXPECT_THAT(Export(Layout::kFullPlain, preview).at(0).Contents(),
              ElementsAre("text a", "Text Box " + rows[0].mSource, "Text Box a"));
}

// A page's cells are made when the next page begins, and the last page's after the loop.
TEST_F(Excel, FullPlainProgressRunsWithTheLoopAndEndsWithTheLastPage) {
  report.Numbered(4).Detail(700, {Field("id")});
  ASSERT_EQ(Writer(Layout::kFullPlain)->Save(report.Write()), cnOK);
  std::vector<int> shown;
  for (const std::string& status : desktop.statuses) {
    // Empty statuses are skipped, since they hold no number to read.
    if (!status.empty()) shown.push_back(std::stoi(status));
  }
  // The loop counts up to 99: four records give 24.75, 49.5, 74.25 and 99, rounded. The 100 comes
  // with the cells of the last page, which are made after the loop.
  EXPECT_THAT(shown, ElementsAre(25, 50, 74, 99, 100));
}

// A sheet goes into the file when the next page begins, so that the writer holds no more than a page.
TEST_F(Excel, TheSheetsGoIntoTheFileWhileTheReportRuns) {
  report.Numbered(6000).Detail(15, {Field("'row ' + TRANSFORM(id)").Size(200, 12),
                                    Field("id * 3").Numeric("99999").At(300, 0).Size(60, 12)});
  for (const Layout layout : {Layout::kNormal, Layout::kPlain, Layout::kFullPlain}) {
    uintmax_t halfway = 0;
    desktop.onStatus = [&](std::string_view status) {
      // Measures once, at the first status of 50 or more, how much of the unfinished file is
      // already on the disk.
      if (halfway == 0 && !status.empty() && std::stoi(std::string(status)) >= 50)
        halfway = UnfinishedSize(path);
    };
    ASSERT_EQ(Writer(layout)->Save(report.Write()), cnOK);
    // At half of the report, more than a quarter of the final size must be there. A writer that
    // held the sheets back until the end would fail this.
    EXPECT_GT(halfway * 4, std::filesystem::file_size(path)) << static_cast<int>(layout);
  }
  // The callback refers to a variable of the loop that no longer exists, so it must not be called
  // again.
  desktop.onStatus = nullptr;
}

TEST_F(Excel, OnlyASavedWorkbookIsDelivered) {
  report.Detail(15, {Label("a")});
  const auto mail = [&](rlim_t room) {
    const auto writer = library.CreateWriter("ExcelFile");
    writer->cExportFileName = "book";
    writer->nOutPutType = cnOUTPUT_EMAIL;
    writer->cSendTo = "ann@example.org";
    // The report is written before the limit on file sizes begins, so that the limit meets the
    // workbook alone.
    writer->InitDataEnvironment(report.Write());
    const FileSizeLimit limit(room);
    return writer->Save(writer->ReportName());
  };
  EXPECT_EQ(mail(100'000), cnOK);
  EXPECT_THAT(desktop.sent.at(0).attachments, ElementsAre(path));
  const std::string sent = ReadFile(path);
  // With room for 500 bytes the save fails. Nothing more is sent, the workbook of the first run
  // keeps its content, and no unfinished file stays behind.
  EXPECT_EQ(mail(500), cnERR_CREATING_FILE);
  EXPECT_EQ(desktop.sent.size(), 1);
  EXPECT_EQ(ReadFile(path), sent);
  EXPECT_THAT(FilesIn(report.Folder().Path()),
              testing::Not(testing::Contains(testing::HasSubstr("unfinished"))));
}

// The jobs go to a private print server, with no office suite to help.
class ExcelPrinting : public ConversionTest {
 protected:
  // With bands of 300 points, two records fit on a page, so five records make three pages.
  ExcelPrinting() {
    desktop.onPrint = PrintOnDefaultPrinter;
    report.PageHeader(30, {Label("Ledger").At(200, 10).Font("Times New Roman", 14)})
        .Detail(300, {Box(150, 40).At(20, 20).Fill(255, 255, 0), Field("'Row ' + TRANSFORM(id)").At(30, 30),
                      Field("id * 1000").Numeric("99,999").At(100, 60).Size(60, 12)})
        .Numbered(5);
  }

  // The same layouts as in the other fixture, but from the library's own writer and with the
  // printer as the destination.
  std::unique_ptr<AnyFile> Writer(Layout layout) {
    auto writer = library.CreateWriter("ExcelFile");
    writer->lPlainExcel = layout != Layout::kNormal;
    writer->lPlainExcelFull = layout == Layout::kFullPlain;
    writer->cSaveFolder = report.Folder().Path();
    writer->cExportFileName = "book";
    writer->nOutPutType = cnOUTPUT_PRINT;
    return writer;
  }

  // The file of the latest job; the test fails when this call made none.
  std::string LatestJob(size_t jobsBefore) {
    // The caller counts the jobs before it prints, so an old job cannot be mistaken for the new
    // one.
    const auto files = server_.JobFiles();
    EXPECT_EQ(files.size(), jobsBefore + 1);
    return files.empty() ? "" : files.back();
  }

  const PrintServer server_;
  const std::string path = report.Folder() / "book.xlsx";
};

TEST_F(ExcelPrinting, EachLayoutPrintsTheSheetsAsTheyLookInPageOrder) {
  for (const Layout layout : {Layout::kNormal, Layout::kPlain, Layout::kFullPlain}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const auto jobs = server_.JobFiles().size();
    {
      // Puts a failing program in the place of the office suite while the report prints. The block
      // ends before the sheets are converted for comparison below.
      const ScopedProgram office("soffice", "exit 1");
      ASSERT_EQ(Writer(layout)->Save(report.Write()), cnOK);
    }
    const std::string job = LatestJob(jobs);
    EXPECT_TRUE(IsValidPdf(job));
    EXPECT_THAT(PdfPageTexts(job), ElementsAre("Ledger Row 1 1,000 Row 2 2,000",
                                               "Ledger Row 3 3,000 Row 4 4,000", "Ledger Row 5 5,000"));
    // Boxes keep their fill only where the workbook has it.
    const PdfWord row = FindPdfWord(job, "Row");
    // The text begins 10 points inside the box, so a spot 5 points to its left shows the fill, or
    // the bare paper.
    EXPECT_EQ(RenderedPage(job).ColorAt(row.left - 5, row.top),
              layout == Layout::kNormal ? 0xFFFF00 : 0xFFFFFF);

    // Where the sheet has them and as wide, as a reader that we did not write prints it: the tabs run from
    // the last page. A cell keeps a little room around its text.
    const std::string sheets = ConvertToPdf(path);
    ASSERT_EQ(PdfPageTexts(sheets).size(), 3);
    const std::vector<PdfWord> words = PdfWords(sheets);
    for (const std::string text : {"Ledger", "Row"}) {
      const PdfWord printed = FindPdfWord(job, text);
      // Both words are looked for on the first printed page, whose sheet is the last of three tabs
      // and so page 3 here.
      const auto shown = std::ranges::find_if(
          words, [&](const PdfWord& word) { return word.text == text && word.page == 3; });
      ASSERT_NE(shown, words.end()) << text;
      EXPECT_NEAR(printed.left, shown->left, 4) << text;
      EXPECT_NEAR(printed.top, shown->top, 4) << text;
      EXPECT_NEAR(printed.right - printed.left, shown->right - shown->left, 0.5) << text;
    }
  }
}

// A banner: white letters on a navy box, whose fill the plain layouts leave out.
TEST_F(ExcelPrinting, TextsPrintInTheColourThatTheWorkbookGivesThem) {
  constexpr int kNavy = 0x14304F;
  report.Title(60, {Box(300, 50).At(10, 5).Fill(0x14, 0x30, 0x4F),
                    Label("Review").At(20, 15).Font("Arial", 20, kBoldBit).Pen(255, 255, 255)});
  const auto printedInk = [&](const std::string& job) {
    const PdfWord word = FindPdfWord(job, "Review");
    const RenderedPage page(job);
    // Counts the pixels of one colour within the rectangle of the word.
    const auto count = [&](int color) {
      return page.CountColor(color, static_cast<int>(word.left), static_cast<int>(word.top),
                             static_cast<int>(word.right - word.left),
                             static_cast<int>(word.bottom - word.top));
    };
    return std::pair{count(0xFFFFFF), count(kNavy)};
  };
  for (const Layout layout : {Layout::kNormal, Layout::kPlain, Layout::kFullPlain}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const auto jobs = server_.JobFiles().size();
    ASSERT_EQ(Writer(layout)->Save(report.Write()), cnOK);
    const auto [white, navy] = printedInk(LatestJob(jobs));
    EXPECT_GT(navy, 50);  // the box, or the letters where it has lost its fill
    // Without the fill the paper itself is white, so white pixels would prove nothing in the plain
    // layouts.
    if (layout == Layout::kNormal) {
      EXPECT_GT(white, 50);
    }
    // The title is on page 1, which is the last sheet.
    EXPECT_EQ(ReadWorkbook(path).back()["Review"].color, layout == Layout::kNormal ? "FFFFFF" : "14304F");
  }

  FakePreview preview(library.GetHost(), report.Write());
  const auto jobs = server_.JobFiles().size();
  ASSERT_EQ(Writer(Layout::kFullPlain)->SavePreview(preview, {.pages = {1}}), cnOK);
  // The preview's road has to change the colour as well.
  EXPECT_GT(printedInk(LatestJob(jobs)).second, 50);
}

TEST_F(ExcelPrinting, PagesFromThePreviewPrintInTheirOrderAndAFailedPrintIsAFailure) {
  FakePreview preview(library.GetHost(), report.Write());
  const auto jobs = server_.JobFiles().size();
  // The pages print in the order of the selection, 3 before 1, and page 2 is left out.
  ASSERT_EQ(Writer(Layout::kFullPlain)->SavePreview(preview, {.pages = {3, 1}}), cnOK);
  EXPECT_THAT(PdfPageTexts(LatestJob(jobs)),
              ElementsAre("Ledger Row 5 5,000", "Ledger Row 1 1,000 Row 2 2,000"));

  desktop.deliveryFails = true;
  // The writer is kept in a variable, because its diagnostics are read after the save.
  const auto writer = Writer(Layout::kNormal);
  EXPECT_EQ(writer->Save(report.Write()), cnCANNOT_INSTANCE_EXCEL_APP);
  EXPECT_THAT(writer->GetDiagnostics().Failure(), testing::HasSubstr("the desktop refuses"));
  // The workbook was finished before the print failed, and it stays on the disk.
  EXPECT_TRUE(FindFile(path));
}

}  // namespace
}  // namespace norvex::test
