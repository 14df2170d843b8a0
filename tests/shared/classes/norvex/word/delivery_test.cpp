/*
 * Checks what becomes of a report once it is saved as a document: which file it leaves, whether
 * that file is opened, mailed or printed, and in what state Word is left. The WordDelivery tests
 * set up a writer, call Save() and then read the result from the folder, from the lists the test
 * desktop keeps and from word_. The WordPrinting tests go through a TerminalDesktop to a print
 * server instead, and compare the printed PDF with the saved document. A last test runs through a
 * table of paper codes.
 */
#include <sys/resource.h>

#include <csignal>

#include "platform/desktop/terminal_desktop.h"
#include "platform/text/finally.h"
#include "tests/shared/classes/norvex/word/word_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/print_server.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using word::LogicalOption;

class WordDelivery : public WordTest {
 protected:
  WordDelivery() { report.Detail(12, {Field("id")}).Numbered(50); }
  ResultCode Save() {
    const ResultCode result = writer_->Save(report.Write());
    // A failure goes straight back to the test, as there may be no file to check then. Only a save
    // type of 0 is checked as Open XML, so other formats pass through unchecked here.
    if (result == cnOK && writer_->nSaveAsFileType == 0) {
      EXPECT_TRUE(IsValidOpenXml(writer_->OutputPath()));
    }
    return result;
  }
};

TEST_F(WordDelivery, WritesOnlyTheFileOfItsFormatAndAttachesIt) {
  // Each case gives the writer's type, the save type to set (0 leaves the writer's own), the
  // expected file name and how the file must start. A .docx file is a zip archive, hence "PK"; a
  // cnHTML writer with no save type set gives one too.
  const std::tuple<int, int, std::string, std::string> cases[] = {
      {cnWORD, 0, "a.b.docx", "PK"},
      {cnHTML, 0, "a.b.docx", "PK"},
      {cnRTF, 0, "a.b.rtf", "{\\rtf1"},
      {cnWORD, cnHTML, "a.b.html", "<!DOCTYPE html>"}};
  for (const auto& [fileType, saveAs, name, start] : cases) {
    const TemporaryFolder folder;
    const auto writer = library.CreateWriter("WordFile", fileType);
    if (saveAs != 0) static_cast<WordFile&>(*writer).nSaveAsFileType = saveAs;
    writer->cSaveFolder = folder.Path();
    // The dot in the name shows that the extension is added to the whole name: "a.b" has to become
    // "a.b.docx", not "a.docx".
    writer->cExportFileName = "a.b";
    writer->nOutPutType = cnOUTPUT_EMAIL;
    writer->cSendTo = "a@example.org";
    ASSERT_EQ(writer->Save(report.Write()), cnOK);
    EXPECT_EQ(writer->GetExportFileType(), cnWORD);
    EXPECT_THAT(FilesIn(folder.Path()), ElementsAre(name));
    EXPECT_THAT(ReadFile(folder / name), StartsWith(start));
    if (name.ends_with(".docx")) {
      EXPECT_TRUE(IsValidOpenXml(folder / name));
    }
    // The desktop serves all the cases, so the mail of this one is the last it was given.
    EXPECT_THAT(desktop.sent.back().attachments, ElementsAre(folder / name));
  }
}

TEST_F(WordDelivery, WordStaysOnlyWhenItShowsTheDocument) {
  ASSERT_EQ(Save(), cnOK);
  EXPECT_THAT(desktop.opened, ElementsAre(out_ / "out.docx"));
  EXPECT_EQ(word_->windowState, word::WindowState::kMaximized);
  EXPECT_NE(word_->ActiveDocument(), nullptr);

  NewWriter(cnRTF);
  writer_->nOutPutType = cnOUTPUT_PRINT;
  ASSERT_EQ(Save(), cnOK);
  ASSERT_EQ(desktop.jobs.size(), 1);
  EXPECT_EQ(desktop.jobs[0].title, "out.rtf");
  // A printed document is closed again, unlike the one shown on screen above, which stays open in
  // a maximized Word.
  EXPECT_EQ(word_->ActiveDocument(), nullptr);
}

TEST_F(WordDelivery, OptionsAreOffUntilTheSaveFromVersionNineOn) {
  for (const int version : {8, 9}) {
    NewWriter(cnWORD, version);
    word_->options.text[word::TextOption::kPassword] = "secret";
    // With one text option set and one logical option missing, the comparison after the save also
    // notices an entry that was lost or added when the options were put back.
    word_->options.logical.erase(LogicalOption::kWPHelp);
    const word::Options before = word_->options;
    ASSERT_EQ(Save(), cnOK);
    EXPECT_EQ(word_->options, before);
    const std::string settings = OutputOf({"unzip", "-p", out_ / "out.docx", "word/settings.xml"});
    // The options are back in place by now, so only the file can tell that they were off during
    // the save: version 9 writes the setting into it and version 8 does not.
    EXPECT_EQ(settings.find("hideSpellingErrors") != std::string::npos, version == 9);
  }
}

TEST_F(WordDelivery, WithoutWordTheUsersFileStaysAsItWas) {
  word_.reset();
  // The earlier file has the very name the save would use, so a writer that cleared or replaced it
  // before it had Word would be caught here.
  WriteFile(out_ / "out.docx", "the user's");
  EXPECT_EQ(Save(), cnCANNOT_INSTANCE_WORD_APP);
  EXPECT_EQ(ReadFile(out_ / "out.docx"), "the user's");
  EXPECT_THAT(FilesIn(out_.Path()), ElementsAre("out.docx"));
  EXPECT_THAT(desktop.opened, IsEmpty());
}

TEST_F(WordDelivery, AFailedSaveLeavesNoFileAndPutsWordBack) {
  // The report is written before the limit is set, because the limit holds for every file this
  // process writes and would stop the report as well.
  const std::string path = report.Write();
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Only the soft limit drops to 1000 bytes. The hard limit stays as it was, since a process
  // without privileges could not raise it again afterwards.
  const rlimit small{1000, old.rlim_max};
  for (const int fileType : {cnWORD, cnRTF}) {
    NewWriter(fileType);
    const word::Options before = word_->options;
    {
      // By default this signal ends the process when a write passes the limit. Ignored, it lets
      // the write fail with an error that the writer can report.
      std::signal(SIGXFSZ, SIG_IGN);
      setrlimit(RLIMIT_FSIZE, &small);
      // The old limit returns at the end of the block, before the checks below and before the next
      // file type is tried.
      const Finally restore([&] { setrlimit(RLIMIT_FSIZE, &old); });
      EXPECT_EQ(writer_->Save(path), cnERR_CREATING_FILE);
    }
    EXPECT_THAT(writer_->GetDiagnostics().Failure(), HasSubstr("out."));
    EXPECT_THAT(FilesIn(out_.Path()), IsEmpty());
    EXPECT_THAT(desktop.opened, IsEmpty());
    EXPECT_EQ(word_->options, before);
    EXPECT_EQ(word_->ActiveDocument(), nullptr);
  }
}

TEST_F(WordDelivery, WhenTheDesktopRefusesTheDocumentStaysAndWordQuits) {
  desktop.deliveryFails = true;
  // Mail and print report the refusal in their result, while showing on screen still counts as
  // cnOK. In all three cases the reason is logged, the document stays on disk and Word has its
  // options back.
  for (const auto& [action, result] : {std::pair{cnOUTPUT_EMAIL, cnCANNOT_INSTANCE_OUTLOOK_APP},
                                       {cnOUTPUT_SCREEN, cnOK},
                                       {cnOUTPUT_PRINT, cnCANNOT_INSTANCE_WORD_APP}}) {
    NewWriter();
    writer_->nOutPutType = action;
    const word::Options before = word_->options;
    EXPECT_EQ(Save(), result) << action;
    EXPECT_THAT(Logged(*writer_, result), ElementsAre(HasSubstr("the desktop refuses"))) << action;
    EXPECT_THAT(ReadFile(out_ / "out.docx"), StartsWith("PK")) << action;
    EXPECT_EQ(word_->ActiveDocument(), nullptr) << action;
    EXPECT_EQ(word_->options, before) << action;
  }
}

TEST_F(WordDelivery, ErasesAWorkingFileButNotTheUsersOwn) {
  NewWriter(cnRTF);
  // The file appears only when the writer starts Word, so it was not there when the save began,
  // and the writer has to take it away.
  writer_->startWord = [&](Desktop&) {
    WriteFile(out_ / "~out.docx", "left by Word");
    return word_;
  };
  ASSERT_EQ(Save(), cnOK);
  EXPECT_THAT(FilesIn(out_.Path()), ElementsAre("out.rtf"));

  NewWriter(cnRTF);
  // This time the file is there before the save starts, so it belongs to the user and must keep
  // its content.
  WriteFile(out_ / "~out.docx", "mine");
  ASSERT_EQ(Save(), cnOK);
  EXPECT_EQ(ReadFile(out_ / "~out.docx"), "mine");
}

// As a program prints: through its own desktop, to a private print server, with no office suite to help.
class WordPrinting : public testing::Test {
 protected:
  WordPrinting() {
    // Two detail bands of 300 fit on a page under the header, so the five rows make three pages of
    // two, two and one.
    report.PageHeader(30, {Label("Ledger").At(200, 10).Font("Times New Roman", 14)})
        .Detail(300, {Box(150, 40).At(20, 20).Fill(255, 255, 0), Field("'Row ' + TRANSFORM(id)").At(30, 30),
                      HorizontalLine(300).At(20, 80)})
        .Numbered(5);
  }

  std::unique_ptr<AnyFile> Writer(int saveAs = 0, int fileType = cnWORD) {
    auto writer = library.CreateWriter("WordFile", fileType);
    static_cast<WordFile&>(*writer).nSaveAsFileType = saveAs;
    writer->cSaveFolder = out_.Path();
    writer->cExportFileName = "out";
    writer->nOutPutType = cnOUTPUT_PRINT;
    return writer;
  }

  // The file of the job, or empty when no job arrived.
  std::string Print(int saveAs, int fileType = cnWORD) {
    // While this object lives, a call of soffice ends in failure, so a job that arrives was made
    // without it.
    const ScopedProgram office("soffice", "exit 1");
    const auto writer = Writer(saveAs, fileType);
    // The server keeps the jobs of earlier calls, so the count before the save tells whether this
    // one added exactly one. After one earlier job there must be two files, and the last is
    // returned.
    const auto jobs = server_.JobFiles().size();
    EXPECT_EQ(writer->Save(report.Write()), cnOK) << writer->GetDiagnostics().Failure();
    output_ = writer->OutputPath();
    const auto files = server_.JobFiles();
    return files.size() == jobs + 1 ? files.back() : "";
  }

  // Members are built in this order and destroyed in reverse: the server and the folder are there
  // before the desktop and outlive it, and the desktop outlives the library that refers to it.
  const PrintServer server_;
  const TemporaryFolder out_;
  TerminalDesktop desktop{"test"};
  Norvex library{desktop};
  ReportBuilder report;
  std::string output_;
};

TEST_F(WordPrinting, EveryFormatPrintsTheDocumentsPagesWithTheirTextsInPlace) {
  const std::string docx = Print(0);
  ASSERT_FALSE(docx.empty());
  EXPECT_TRUE(IsValidPdf(docx));
  EXPECT_THAT(PdfPageTexts(docx), ElementsAre("Ledger Row 1 Row 2", "Ledger Row 3 Row 4", "Ledger Row 5"));
  EXPECT_TRUE(server_.JobMentions(1, "out.docx"));

  // Where the document has them and as wide, as a reader that we did not write lays it out.
  const std::string document = ConvertToPdf(output_);
  for (const std::string text : {"Ledger", "Row"}) {
    const PdfWord printed = FindPdfWord(docx, text);
    const PdfWord shown = FindPdfWord(document, text);
    EXPECT_NEAR(printed.left, shown.left, 2) << text;
    EXPECT_NEAR(printed.top, shown.top, 2) << text;
    // The width is compared apart from the position and more strictly, so a wrong font size shows
    // even where the word starts in the right place.
    EXPECT_NEAR(printed.right - printed.left, shown.right - shown.left, 0.5) << text;
  }
  for (const auto& [saveAs, fileType, name] :
       {std::tuple{cnRTF, cnRTF, "out.rtf"}, {cnHTML, cnWORD, "out.html"}}) {
    const std::string job = Print(saveAs, fileType);
    ASSERT_FALSE(job.empty()) << name;
    EXPECT_EQ(PdfPageTexts(job), PdfPageTexts(docx)) << name;
    const PdfWord row = FindPdfWord(job, "Row");
    // Here the match is exact, not within a tolerance: whatever the file's format, the printed
    // page has to be the same.
    EXPECT_EQ(row.top, FindPdfWord(docx, "Row").top) << name;
    EXPECT_EQ(row.right, FindPdfWord(docx, "Row").right) << name;
    // Jobs count from 1, so the number of files is also the number of the latest job.
    EXPECT_TRUE(server_.JobMentions(std::ssize(server_.JobFiles()), name));
  }
}

TEST_F(WordPrinting, APrintThatCannotBeMadeIsAFailure) {
  const TemporaryFolder nobody;
  // The socket lies in a new, empty folder where no server listens, so no printer is found. The
  // save then fails, but the document it wrote stays.
  const ScopedPrintSystem silence(nobody / "socket");
  const auto writer = Writer();
  EXPECT_EQ(writer->Save(report.Write()), cnCANNOT_INSTANCE_WORD_APP);
  EXPECT_THAT(writer->GetDiagnostics().Failure(), HasSubstr("no default printer"));
  EXPECT_THAT(ReadFile(out_ / "out.docx"), StartsWith("PK"));
}

TEST(WordPaper, CodesBecomeWordsOwn) {
  // Each pair holds the code given and the one Word must get. Code 0 gives 2, just as code 1 does.
  const std::pair<int, int> cases[] = {{1, 2},   {2, 3},   {3, 23},  {4, 19},  {5, 4},   {6, 22},  {7, 5},
                                       {9, 7},   {13, 11}, {14, 18}, {15, 21}, {16, 0},  {17, 1},  {18, 20},
                                       {19, 24}, {23, 28}, {24, 12}, {27, 37}, {28, 34}, {30, 33}, {31, 35},
                                       {33, 29}, {38, 40}, {39, 17}, {41, 15}, {42, 2},  {0, 2},   {256, 41}};
  for (const auto& [windows, word] : cases) EXPECT_EQ(ConvertPaperSize(windows), word) << windows;
}

}  // namespace
}  // namespace norvex::test
