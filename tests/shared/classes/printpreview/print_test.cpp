/*
 * Prints reports from the preview's print dialog and checks what arrives. PrintAll takes the job's
 * file from the desktop stub, and the tests read the size, words and colours of that PDF. The
 * first test replaces the document with RecordedDocument instead, and compares the rows shown with
 * the rows printed through the strings that Look makes of them. A property that Look leaves out is
 * not compared.
 */
#include "shared/classes/norvex/preview/print_report.h"
#include "tests/shared/classes/printpreview/output_fixture.h"
#include "tests/support/pdf_tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Every printed property of a row.
std::string Look(const PreviewRow& row) {
  // Two decimals keep rounding noise in the coordinates from counting as a difference.
  const std::string frame = fmt::format("{} {:.2f} {:.2f} {:.2f} {:.2f} ", int{row.nObjectType}, row.nLeft,
                                        row.nTop, row.nWidth, row.nHeight);
  // For a picture only the path and the way it is fitted count; a pen or colour does not show.
  if (row.nObjectType == cnREPOBJ_IMAGE) return frame + row.mSource + char('0' + int(row.nStretch));
  if (row.IsText()) {
    return frame + fmt::format("{} {} {} {} {} {} {} {} {} {:.2f} {} {}", row.mSource, row.mFontName,
                               row.nFontSize, row.lFontBold, row.lFontItalic, row.lFontUnderline,
                               row.lFontStrikeThru, int{row.nAlignment}, row.lTransparent, row.nStringHeight,
                               row.nDisabledForeColor, row.nDisabledBackColor);
  }
  const std::string pen =
      fmt::format("{} {} {} {} ", row.nBorderWidth, int{row.nBorderStyle}, row.nBorderColor, row.lStretch);
  if (row.nObjectType == cnREPOBJ_LINE) return frame + pen + (row.lVertical ? "|" : "-");
  return frame + pen +
         fmt::format("{} {} {} {}", row.lTransparent, int{row.nFillStyle}, row.nFillColor,
                     row.nRectangleType);
}

// Stands in for the printed document and appends each page's rows to a list that belongs to the
// caller, which must outlive it.
struct RecordedDocument : PrintDocument {
  explicit RecordedDocument(std::vector<std::string>& looks) : looks(looks) {}
  void AddPage(std::span<const PreviewRow> rows) override {
    std::ranges::transform(rows, std::back_inserter(looks), Look);
  }
  std::string Finish() override { return ""; }

  std::vector<std::string>& looks;
};

class Printing : public OutputFixture {
 protected:
  // Returns a copy of the job's file.
  std::string PrintAll() {
    // The file is copied inside the callback, so that the tests can read it after the job is over.
    desktop.onPrint = [&](const PrintJob& job) { CopyFile(job.file, Exported("job")); };
    Preview([](PrintPreviewForm& form) { Output(form, "cmdPrint"); });
    EXPECT_THAT(desktop.log, IsEmpty());
    return Exported("job");
  }
};

TEST_F(Printing, EveryObjectComesBackFromThePrintReportAsItWentIn) {
  // Texts that break if they are put into an expression carelessly. The third holds brackets and
  // both kinds of quote, so no single delimiter can enclose it, and Boom would be called if its
  // text were evaluated. Others try line breaks, letters beyond ASCII and lengths.
  const std::string texts[] = {"a[1]",
                               "[\"a\"]",
                               "]+Boom()+[ \" '",
                               "&name && x",
                               "two\rlines\r\rand\tmore",
                               "Привет, Łódź, 5 €",
                               "x" + std::string(98, '\r') + "x",
                               std::string(100, 'i'),
                               "long\r" + Words(40)};
  // The path of a picture passes through the same expressions as a text, hence its quotes and
  // ampersand.
  const std::string picture = report.Folder() / "знак \"&\".png";
  WriteFile(picture, "");
  ReportBuilder::Objects objects{
      Label("Label ]+Boom()+[ \"'\rtwo").Font("Courier New", 12, kBoldBit | kStrikeThruBit).Pen(1, 2, 3),
      Field("id").Font("Arial", 7, kItalicBit | kUnderlineBit).Align(cnALIGN_CENTER).Fill(4, 5, 6),
      HorizontalLine(100).At(10, 20).Set("PENSIZE", 0).Set("PENPAT", 2),
      VerticalLine(50).At(30, 5).Set("PENSIZE", 4).Pen(9, 8, 7),
      Box(80, 40).Fill(200, 100, 50).Set("OFFSET", 16).Stretch(),
      Box(20, 20).Set("FILLPAT", 6),
      Image("", 30, 30).Set("OFFSET", 2).Set("NAME", Literal(picture)).Set("GENERAL", 1)};
  for (const std::string& text : texts) objects.push_back(Field(Literal(text)).Font("Arial", 2).Stretch());
  report.Detail(100, objects);
  // If the text "&name" were expanded as a macro, "macro" would be printed in its place.
  library.GetRuntime().DeclarePublic("name") = "macro";

  std::vector<std::string> shown, printed;
  // Registers the writer again with the usual window but a recording document, so the whole way
  // from button to document is still taken.
  library.Writers().Register("PreviewFile", [&](const Host& host, int /*fileType*/) {
    return std::make_unique<PreviewFile>(
        host, [](PreviewFile& renderer) { return std::make_unique<PrintPreviewForm>(renderer); },
        [&](FontLibrary&, const PageMetrics&) { return std::make_unique<RecordedDocument>(printed); });
  });
  Preview([&](PrintPreviewForm& form) {
    // The rows on screen go through the same Look as the printed ones.
    RecordedDocument(shown).AddPage(form.RowsOf(1));
    Output(form, "cmdPrint");
  });
  // Two equal lists prove little if rows are missing from both, so the 7 objects and 9 texts are
  // counted too.
  EXPECT_EQ(shown.size(), objects.size());
  EXPECT_THAT(printed, testing::ElementsAreArray(shown));
  EXPECT_THAT(desktop.log, IsEmpty());
  // The variable through which the print run finds its renderer must not be left behind.
  EXPECT_EQ(library.GetRuntime().FindVariable(kRendererVariable), nullptr);
}

TEST_F(Printing, ThePrintersOffsetsCountOnceAndAStretchingBoxStaysBehindItsText) {
  // A twentieth of Letter paper: 30.6 points at the left and 39.6 at the top.
  desktop.printer = {1000, 1000, 50, 50, 900};
  report.Header("TOP", false)
      .Detail(100, {Box(300, 90).Fill(255, 0, 0).Stretch(), Label("HHH").At(100, 20).Font("Arial", 30)});
  const std::string job = PrintAll();

  EXPECT_TRUE(IsValidPdf(job));
  EXPECT_EQ(PdfPageSize(job), std::pair(612.0, 792.0));
  const PdfWord word = FindPdfWord(job, "HHH");
  // 100 + 30.6 from the left and 20 + 39.6 from the top. An offset counted twice would put the
  // word at 161.2.
  EXPECT_NEAR(word.left, 130.6, 0.5);
  EXPECT_NEAR(word.top, 59.6, 1);
  const RenderedPage page(job);
  // The box starts at (30.6, 39.6), so this point lies just inside it and the next one just
  // outside.
  EXPECT_EQ(page.ColorAt(33, 42), 0xFF0000);
  EXPECT_EQ(page.ColorAt(28, 37), 0xFFFFFF);
  // Enough black pixels where the word stands show that the box was not painted over it.
  EXPECT_GT(page.CountColor(0, 130, 60, 70, 30), 200);
}

TEST_F(Printing, APaperOfTheUsersOwnKeepsItsSize) {
  // The orientation turns the paper, so the larger measure, the length, ends up as the width of
  // 432.
  report.Header("EXPR", "ORIENTATION=1\rPAPERSIZE=256\rPAPERLENGTH=1500\rPAPERWIDTH=1000")
      .Detail(20, {Label("Ticket")});
  EXPECT_EQ(PdfPageSize(PrintAll()), std::pair(432.0, 288.0));
  EXPECT_NEAR(desktop.jobs.at(0).paperWidth, 432, 0.01);
}

TEST_F(Printing, PagesWithoutRowsAreLeftOutAndNoPagesMakeNoJob) {
  // Each record fills a page, and record 2 prints nothing, so page 2 has no rows.
  report.Numbered(3).Detail(400, {Field("id").When("id <> 2")});
  EXPECT_THAT(PdfPageTexts(PrintAll()), ElementsAre("1", "3"));
  Preview([](PrintPreviewForm& form) {
    // Page 2 is empty and page 9 does not exist, so neither call has anything to print. The one
    // job counted below is that of PrintAll.
    form.PrintReport(cnPREVIEW, {.pages = {2, 9}});
    form.PrintReport(cnPREVIEW, {.pages = {}});
  });
  EXPECT_EQ(desktop.jobs.size(), 1);
  EXPECT_THAT(desktop.log, IsEmpty());
}

}  // namespace
}  // namespace norvex::test
