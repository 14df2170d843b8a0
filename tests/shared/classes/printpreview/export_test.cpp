/*
 * Works the preview's print dialog as a user does and checks what comes out: which pages in which
 * order, which controls are offered, what is logged, opened, mailed or printed, and what a failure
 * leaves on the disk. A test usually builds a report, opens it with Preview(), and exports through
 * a toolbar button and the dialog. It then reads the file that Exported() names, or what the
 * desktop object recorded. An export replaces the earlier one of the same extension, so a file has
 * to be read before the next export of its kind.
 */
#include <QRegularExpression>

#include "shared/classes/norvex/preview/page_list.h"
#include "tests/shared/classes/printpreview/output_fixture.h"
#include "tests/support/office_tools.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/print_server.h"

namespace norvex::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Export : public OutputFixture {
 protected:
  // Exports page 1 and page 2 of two, each alone, in several formats. Only the exports of page 2 log
  // `warning`.
  void ExportEachPageAlone(PrintPreviewForm& form, const std::string& warning) {
    for (const char* button : {"cmdNorvPDF", "cmdNorvBMP", "cmdNorvWord"}) {
      for (const int page : {1, 2}) {
        // Emptied before each export, so that the log holds this export's lines alone and a
        // warning carried over from page 2 cannot pass for one of page 1.
        desktop.log.clear();
        form.GoToPage(page);
        PrintPreviewPrint& dialog = Open(form, button);
        dialog.opgPageRange->Option(dialog.optCurrentPage)->click();
        dialog.cmdOk->click();
        EXPECT_THAT(desktop.log,
                    ElementsAreArray(page == 2 ? std::vector{warning} : std::vector<std::string>{}))
            << button << ", page " << page;
      }
    }
  }
};

std::string Joined(const auto& items) {
  std::string text;
  for (const auto& item : items) text += fmt::format("{}{}", text.empty() ? "" : " ", item);
  return text;
}

// The numbers of the texts "Sheet1", "Sheet2", ... in their order.
std::string SheetsIn(const std::string& content) {
  std::vector<int> numbers;
  // Finds the marks in whatever keeps them as plain text, so one function serves the text of a PDF
  // page, HTML and RTF alike.
  for (const auto& match : QRegularExpression("Sheet(\\d+)!").globalMatch(ToQString(content)))
    numbers.push_back(match.captured(1).toInt());
  return Joined(numbers);
}

// Pages outside the document are dropped when they stand alone (25 of 20), while the ends of a
// range are cut to the last page, so 18-25 gives 18 19 20 and 30-40 gives 20. A range may run
// backwards, and 1-3-1 turns at 3 without repeating it. A blank text gives -1, which differs from
// the empty list of a text without any usable page.
TEST(PageList, FollowsTheText) {
  const std::pair<const char*, const char*> cases[] = {
      {"1,3,5-8", "1 3 5 6 7 8"},
      {"16,1,13-9,15", "16 1 13 12 11 10 9 15"},
      {" 3, 7 ,,3rd,+2", "3 7 3 2"},
      {"18-25", "18 19 20"},
      {"30-40", "20"},
      {"5-5", "5"},
      {"1-3-1", "1 2 3 2 1"},
      {"-4,4-,0-3,1--2", "4 4 3 1 2"},
      {"25,0,abc,inf,nan,99999999999999999999", ""},
      {"2.5,3.0,1-2.5,1.5-4", "3 1 2"},
      {"  ", "-1"},
  };
  for (const auto& [text, pages] : cases) EXPECT_EQ(Joined(ParsePageList(text, 20)), pages) << text;

  const auto longest = ParsePageList("1-70000,7", 70000);
  // The list is held to 65000 entries. The range stops at 64999, which leaves the last place to
  // the 7 that follows it.
  ASSERT_EQ(longest.size(), 65000);
  EXPECT_THAT(std::span(longest).last(2), ElementsAre(64999, 7));
}

// One way to fill in the dialog, with the page order that the PDF, the HTML and the print job must
// all show.
struct Request {
  const char* pages;  // null for the current page
  int copies;
  bool collate;
  const char* whatToPrint;
  const char* expected;

  void Enter(PrintPreviewPrint& dialog) const {
    // The dialog keeps its fields from one showing to the next, so each of them is set anew. The
    // option is clicked before the typing because text in the pages box moves the range to
    // optRanges.
    dialog.opgPageRange->Option(pages ? dialog.optAll : dialog.optCurrentPage)->click();
    if (pages) QTest::keyClicks(dialog.txtPages, pages);
    dialog.spnCopies->setValue(copies);
    dialog.chkCollate->setChecked(collate);
    dialog.cmbWhatToPrint->setCurrentText(whatToPrint);
    // Return in the pages box starts the export, in place of a click on cmdOk.
    QTest::keyClick(dialog.txtPages, Qt::Key_Return);
  }
};

// The document has five pages and stands on page 4. Page 99 is therefore dropped, and the null
// request gives 4 twice. Pages 1-2 in three copies come as 1 2 1 2 1 2 when collated and as 1 1 1
// 2 2 2 when not. Odd or even is picked from the range in its own order: 4-1 leaves 4 2, and two
// uncollated copies make 4 4 2 2.
constexpr Request kRequests[] = {
    {"", 1, true, "All pages in range", "1 2 3 4 5"},
    {nullptr, 2, true, "All pages in range", "4 4"},
    {"5,1,99,4-2", 1, true, "All pages in range", "5 1 4 3 2"},
    {"1-2", 3, true, "All pages in range", "1 2 1 2 1 2"},
    {"1-2", 3, false, "All pages in range", "1 1 1 2 2 2"},
    {"", 2, true, "Odd pages", "1 3 5 1 3 5"},
    {"4-1", 2, false, "Even pages", "4 4 2 2"},
};

TEST_F(Export, TheChosenPagesReachPdfHtmlAndThePrinterInTheirOrder) {
  const PrintServer server;
  desktop.onPrint = PrintOnDefaultPrinter;
  report.Numbered(5).Detail(400, {Field("'Sheet' + TRANSFORM(id) + '!'")});
  const TemporaryFolder scratch;
  Preview([&](PrintPreviewForm& form) {
    // Temporary files go to a folder of the test's own, where the check after each request would
    // find any that the exports or the printing left behind.
    const ScopedVariable temporary("TMPDIR", scratch.Path());
    form.GoToPage(4);
    for (const Request& request : kRequests) {
      for (const char* button : {"cmdNorvPDF", "cmdNorvHTML", "cmdPrint"}) request.Enter(Open(form, button));
      EXPECT_THAT(FilesIn(scratch.Path()), IsEmpty());
      EXPECT_EQ(SheetsIn(ReadFile(Exported("html"))), request.expected);
      // Each request prints once, so the number of jobs equals the request's position counted from
      // one, and the newest job is the one to read below.
      ASSERT_EQ(std::ssize(server.JobFiles()), &request - kRequests + 1);
      for (const std::string& pdf : {Exported("pdf"), server.JobFiles().back()}) {
        std::vector<std::string> pages = PdfPageTexts(pdf);
        // Each page is reduced to the numbers found on it. Joined, they show the order of the
        // pages and not merely that of the text in the file.
        std::ranges::transform(pages, pages.begin(), SheetsIn);
        EXPECT_EQ(Joined(pages), request.expected) << pdf;
      }
    }
  });
  EXPECT_TRUE(server.JobMentions(1, "na_letter"));
  // The PDF and the HTML are opened, the print job is not, which makes two for each request.
  EXPECT_EQ(desktop.opened.size(), 2 * std::size(kRequests));
  EXPECT_THAT(desktop.log, IsEmpty());
}

TEST_F(Export, WordRtfAndExcelTakeTheChosenPages) {
  report.Numbered(3).Detail(400, {Field("'Sheet' + TRANSFORM(id) + '!'")});
  Preview([&](PrintPreviewForm& form) {
    QTest::keyClicks(Open(form, "cmdNorvWord").txtPages, "3,1");
    form.PrintDialog().cmdOk->click();
    // Nothing is entered for RTF and Excel: they take over the 3,1 typed for Word, since the
    // dialog keeps its range.
    Output(form, "cmdNorvRTF");
    Output(form, "cmdNorvExcel");
    EXPECT_TRUE(IsValidOpenXml(Exported("xlsx")));
    // The tabs of a workbook run from the last page to the first.
    EXPECT_THAT(PdfPageTexts(ConvertToPdf(Exported("xlsx"))), ElementsAre("Sheet1!", "Sheet3!"));
    // Kept before the second export overwrites the workbook, to show that chkPlainExcel changes
    // the sheet.
    const std::string plain = ZipMember(Exported("xlsx"), "xl/worksheets/sheet1.xml");
    Open(form, "cmdNorvExcel").chkPlainExcel->click();
    form.PrintDialog().cmdOk->click();
    EXPECT_TRUE(IsValidOpenXml(Exported("xlsx")));
    EXPECT_NE(ZipMember(Exported("xlsx"), "xl/worksheets/sheet1.xml"), plain);
  });
  EXPECT_TRUE(IsValidOpenXml(Exported("docx")));
  EXPECT_THAT(PdfPageTexts(ConvertToPdf(Exported("docx"))), ElementsAre("Sheet3!", "Sheet1!"));
  EXPECT_THAT(ReadFile(Exported("rtf")), testing::StartsWith("{\\rtf"));
  EXPECT_EQ(SheetsIn(ReadFile(Exported("rtf"))), "3 1");
  EXPECT_THAT(desktop.opened,
              ElementsAre(Exported("docx"), Exported("rtf"), Exported("xlsx"), Exported("xlsx")));
}

TEST_F(Export, APictureMissingFromAPageIsToldByEachExportOfThatPage) {
  report.Numbered(2).Detail(
      400,
      {Field("id"), Image("", 9, 9).Set("OFFSET", 2).Set("NAME", "IIF(id = 2, 'gone.png', '')").At(100, 0)});
  const std::string warning = fmt::format(
      "warning: report.frx: picture \"IIF(id = 2, 'gone.png', '')\": file {} "
      "does not exist (at record 2)",
      report.Folder() / "gone.png");
  Preview([&](PrintPreviewForm& form) {
    // The layout has logged the warning once by now. The exports log to the desktop, where it must
    // turn up again for page 2 and stay away for page 1.
    EXPECT_THAT(Logged(form.Renderer()), ElementsAre(warning));
    ExportEachPageAlone(form, warning);
  });
}

TEST_F(Export, ADeletedRecordOnAPageIsToldByTheLayoutAndEachExportOfThatPage) {
  // Record 2 is still printed although it is marked deleted, and it stands alone on page 2, so an
  // export of page 1 has nothing to tell.
  report.Numbered(2).MarkedDeleted({2}).Detail(400, {Field("id")});
  const std::string warning =
      "warning: report.frx: data.dbf: 1 record marked deleted is printed; SET DELETED ON in the report's "
      "code "
      "leaves it out";
  Preview([&](PrintPreviewForm& form) {
    EXPECT_THAT(Logged(form.Renderer()), ElementsAre(warning));
    ExportEachPageAlone(form, warning);
  });
}

TEST_F(Export, EachFileTypeOffersItsOwnControls) {
  MakePages(2);
  const std::pair<const char*, const char*> cases[] = {
      {"cmdPrint", "Print: pages copies"},
      {"cmdNorvWord", "Export to Word: pages copies output status"},
      {"cmdNorvBMP", "Export to BMP: output status"},
      {"cmdNorvHTML", "Export to HTML: pages copies output status pictures"},
      {"cmdNorvPDF", "Export to PDF: pages copies output status fonts"},
      {"cmdNorvExcel", "Export to Excel: pages copies output status plain"},
  };
  Preview([&](PrintPreviewForm& form) {
    for (const auto& [button, expected] : cases) {
      PrintPreviewPrint& dialog = Open(form, button);
      // The names of the enabled controls are strung together in this order after the window's
      // title, so the order here has to match the expected texts. " mail" is in none of them,
      // because the address box stays disabled until mail is chosen as the output.
      const std::pair<const char*, QWidget*> controls[] = {
          {" pages", dialog.txtPages},          {" copies", dialog.spnCopies},
          {" output", dialog.opgOptions},       {" mail", dialog.txtSendTo},
          {" status", dialog.chkDisplayStatus}, {" pictures", dialog.chkKeepImgFile},
          {" plain", dialog.chkPlainExcel},     {" fonts", dialog.chkIncludeFontdIntoPDF}};
      std::string offered = dialog.windowTitle().toStdString() + ":";
      for (const auto& [name, control] : controls) offered += control->isEnabled() ? name : "";
      EXPECT_EQ(offered, expected);
      // The form offers no button while the dialog is open, and has them back once it is
      // cancelled.
      EXPECT_EQ(Enabled(form), "");
      dialog.opgOptions->SetValue(cnOUTPUT_EMAIL);  // which the next showing forgets
      dialog.cmdCancel->click();
      EXPECT_THAT(Enabled(form), HasSubstr("cmdPrint"));
    }
  });
  EXPECT_THAT(desktop.drafts, IsEmpty());
}

TEST_F(Export, TheRangeFollowsThePagesBoxAndLastsUntilABitmapIsAskedFor) {
  MakePages(2);
  Preview([&](PrintPreviewForm& form) {
    PrintPreviewPrint& dialog = Open(form, "cmdPrint");
    dialog.opgPageRange->Option(dialog.optRanges)->click();
    EXPECT_TRUE(dialog.txtPages->hasFocus());
    // Leaving the pages box empty sends the range back from optRanges to all pages.
    Press(dialog, Qt::Key_Tab);
    EXPECT_TRUE(dialog.spnCopies->hasFocus());
    EXPECT_EQ(dialog.opgPageRange->Value(), dialog.optAll);

    QTest::keyClicks(dialog.txtPages, "2");
    dialog.spnCopies->setValue(5);
    dialog.cmbWhatToPrint->setCurrentText("Even pages");
    // Closing the dialog without exporting still keeps what was entered, and the next export finds
    // it.
    dialog.close();
    Open(form, "cmdNorvPDF");
    EXPECT_EQ(dialog.opgPageRange->Value(), dialog.optRanges);
    EXPECT_EQ(dialog.spnCopies->value(), 5);

    dialog.close();
    // A bitmap offers neither pages nor copies, so values left from an earlier showing could not
    // be changed there. They are reset to one copy of the current page.
    Open(form, "cmdNorvBMP");
    EXPECT_EQ(dialog.opgPageRange->Value(), dialog.optCurrentPage);
    EXPECT_TRUE(dialog.txtPages->text().isEmpty());
    EXPECT_EQ(dialog.spnCopies->value(), 1);
    EXPECT_EQ(dialog.cmbWhatToPrint->currentIndex(), 0);
  });
}

TEST_F(Export, MailTakesTheDialogsFields) {
  MakePages(1);
  Preview([&](PrintPreviewForm& form) {
    for (const char* button : {"cmdNorvBMP", "cmdNorvPDF"}) {
      PrintPreviewPrint& dialog = Open(form, button);
      dialog.opgOptions->Option(cnOUTPUT_EMAIL)->click();
      dialog.txtSendTo->setText("ann@example.org");
      dialog.cmdOk->click();
    }
  });
  ASSERT_EQ(desktop.sent.size(), 2);
  // The bitmap is shown in the body of the mail as well as attached, and the body refers to it by
  // its bare file name.
  EXPECT_THAT(desktop.sent[0].htmlBody, HasSubstr("\r<DIV><IMG alt=\"\" hspace=0 src=\"report.bmp\" align"));
  EXPECT_THAT(desktop.sent[0].attachments, ElementsAre(Exported("bmp")));
  EXPECT_EQ(desktop.sent[1].to, "ann@example.org");
  EXPECT_THAT(desktop.sent[1].attachments, ElementsAre(Exported("pdf")));
}

TEST_F(Export, EachFailureIsOneLineAndNothingIsDelivered) {
  MakePages(1);
  Preview([&](PrintPreviewForm& form) {
    {
      // No file may grow beyond 100 bytes until this block ends, which makes the writing itself
      // fail for both exports and for the print job.
      const FileSizeLimit limit(100);
      for (const char* button : {"cmdNorvPDF", "cmdNorvBMP", "cmdPrint"}) Output(form, button);
    }
    EXPECT_EQ(form.PrintReport(cnXML, {}), cnOK);
    EXPECT_THAT(desktop.opened, IsEmpty());
    EXPECT_THAT(desktop.jobs, IsEmpty());
    // A refused delivery shows in the log alone: PrintReport() still returns cnOK.
    desktop.deliveryFails = true;
    EXPECT_EQ(form.PrintReport(cnPREVIEW, {}), cnOK);
  });
  // One line for each failure, in the order of the calls: PDF, bitmap, print job and the refused
  // delivery. The XML export between them adds none.
  EXPECT_THAT(desktop.log, ElementsAre(HasSubstr("(code 34)"), HasSubstr("(code 33)"),
                                       AllOf(HasSubstr("not printed"), HasSubstr(".frx: cannot")),
                                       "error: report.frx: the pages were not printed: the desktop refuses"));
  EXPECT_THAT(desktop.errors, IsEmpty());
  EXPECT_THAT(FilesIn(report.Folder().Path()), Not(testing::Contains(testing::ContainsRegex("pdf|bmp|xml"))));
}

// The preview's exports, the bitmap among them, leave the older file as it was when theirs cannot be written.
TEST_F(Export, AFailedExportKeepsTheOlderFile) {
  MakePages(1);
  const std::vector<std::string> extensions = {"pdf", "bmp", "docx", "xlsx", "html", "xml"};
  // Written before the limit is set, under the very names that the exports will use.
  for (const std::string& extension : extensions) WriteFile(Exported(extension), "older");
  Preview([&](PrintPreviewForm& form) {
    const FileSizeLimit limit(100);
    for (const char* button : {"cmdNorvPDF", "cmdNorvBMP", "cmdNorvWord", "cmdNorvExcel", "cmdNorvHTML"})
      Output(form, button);
    form.PrintReport(cnXML, {});
  });
  EXPECT_THAT(desktop.opened, IsEmpty());
  for (const std::string& extension : extensions)
    EXPECT_EQ(ReadFile(Exported(extension)), "older") << extension;
  // The folder is also searched for names with "unfinished" in them, so that a failed export
  // leaves no partial file beside the older one.
  EXPECT_THAT(FilesIn(report.Folder().Path()), Not(testing::Contains(HasSubstr("unfinished"))));
}

}  // namespace
}  // namespace norvex::test
