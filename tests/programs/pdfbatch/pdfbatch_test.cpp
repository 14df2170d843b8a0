/*
 * Runs the pdfbatch program on reports built in a temporary folder and checks the exit status, the
 * error lines and the text of the PDF. Status 0 stands for a quiet success, 2 for a failure and 3
 * for a PDF that was written with a warning. The tests change the builder first and run
 * afterwards, because Run and Convert write the report anew on each call. Those under the name
 * Conversion call the library inside the test process instead, where the desktop, the current
 * folder and the search path can be inspected.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "platform/desktop/terminal_desktop.h"
#include "platform/files/paths.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/conversion.h"
#include "shared/classes/norvex/norvex.h"
#include "tests/support/environment.h"
#include "tests/support/mail_server.h"
#include "tests/support/print_server.h"
#include "tests/support/reports/fake_desktop.h"
#include "tests/support/reports/report_builder.h"
#include "tests/support/table_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr auto kProgram = NORVEX_BIN_DIR "pdfbatch";

std::string TextOf(const std::string& pdf) {
  // The structure of the file is checked first, then its text is read; pdftotext ends a page with
  // the form feed seen in the exact comparisons below.
  OutputOf({"qpdf", "--check", pdf});
  return OutputOf({"pdftotext", "-layout", pdf, "-"});
}

class PdfBatch : public testing::Test {
 protected:
  PdfBatch() { builder_.Detail(15, {Field("name")}).Rows("NAME:C10", {{"Ash"}, {"Elm"}}); }

  std::string Path(const std::string& name) const { return builder_.Folder() / name; }

  // Runs the program in the report's folder.
  Outcome Run(std::vector<std::string> arguments, const std::string& input = "") const {
    // Writing here picks up what a test has changed in the builder since its last run, but also
    // replaces report files that the test altered by hand.
    builder_.Write();
    // The prefix goes in front of the test's own arguments, and env -C makes relative names start
    // from the report's folder.
    arguments.insert(arguments.begin(), {"env", "-C", Path(""), kProgram});
    return RunProgram(arguments, input);
  }

  ExitStatus Convert(Norvex& library, const std::function<void(AnyFile&)>& configure) const {
    // The callback receives the writer, so a test can choose printing or mail without going
    // through the command line.
    return ConvertReport(library.GetHost(), builder_.Write(), cnPDF, configure);
  }

  ReportBuilder builder_;
};

TEST_F(PdfBatch, TheOutputNameGivesTheStemAndTheFolder) {
  mkdir(Path("out").c_str(), 0700);
  // An extension on the output is replaced, but dots inside the stem stay: "sales.2026.pdf" keeps
  // its "2026". A backslash separates folders too, a trailing slash names just the folder and
  // leaves the stem to the report, and the report is found whatever its letter case.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"report.frx", "out/a.doc"}, "out/a.pdf"},
      {{"REPORT.FRX", "out\\sales.2026.pdf"}, "out/sales.2026.pdf"},
      {{"out/../report.frx", "b"}, "b.pdf"},
      {{"report.frx", "out/"}, "out/report.pdf"},
      {{"report.frx"}, "report.pdf"},
  };
  for (const auto& [arguments, file] : cases) {
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 0) << file;
    EXPECT_EQ(outcome.out + outcome.err, "");
    EXPECT_THAT(TextOf(Path(file)), StartsWith("Ash\nElm"));
  }
  EXPECT_THAT(FilesIn(Path("out")), ElementsAre("a.pdf", "report.pdf", "sales.2026.pdf"));
}

TEST_F(PdfBatch, FontsAreEmbeddedOnlyOnRequest) {
  // The flag is the third argument; "true" and ".T." switch embedding on, while "1" does not.
  const std::pair<const char*, bool> cases[] = {{"true", true}, {".T.", true}, {".F.", false}, {"1", false}};
  for (const auto& [flag, embedded] : cases) {
    Run({"report.frx", "a", flag});
    // In the pdffonts table the two adjacent columns say whether a font is embedded and whether it
    // is a subset, so "yes yes" marks an embedded subset.
    EXPECT_EQ(OutputOf({"pdffonts", Path("a.pdf")}).find("yes yes") != std::string::npos, embedded) << flag;
  }
}

TEST_F(PdfBatch, EveryFailureEndsWithStatus2AndOneLine) {
  builder_.Write();
  // Writes to /dev/full fail for lack of space, which makes the link a full disk without filling
  // one.
  ASSERT_EQ(symlink("/dev/full", Path("full.pdf").c_str()), 0);
  // Cutting the real report after 100 bytes leaves a damaged table, whereas the next file was
  // never a table at all.
  WriteFile(Path("cut.frx"), ReadFile(Path("report.frx")).substr(0, 100));
  WriteFile(Path("text.frx"), std::string(5000, 'x'));
  mkdir(Path("bands.frx").c_str(), 0700);
  // The report name is taken as typed: "report" is not completed to report.frx, although that file
  // is there. A folder is reported under the spelling given, even when it was matched without
  // regard to case.
  const std::array<std::string, 3> cases[] = {
      {"gone.frx", "a", "File gone.frx does not exist."},
      {"report", "a", "File report does not exist."},
      {"bands.frx", "a", "pdfbatch: error: bands.frx is a folder."},
      {"BANDS.FRX/", "a", "pdfbatch: error: BANDS.FRX/ is a folder."},
      {"cut.frx", "a", "cut.frx"},
      {"text.frx", "a", "text.frx"},
      {"report.frx", "nowhere/a", "nowhere/a.pdf"},
      {"report.frx", "full", "No space left on device"},
  };
  for (const auto& [report, output, reason] : cases) {
    const Outcome outcome = Run({report, output});
    EXPECT_EQ(outcome.status, 2) << reason;
    EXPECT_THAT(SplitLines(outcome.err),
                ElementsAre(AllOf(StartsWith("pdfbatch: error: "), HasSubstr(reason))));
  }
  EXPECT_FALSE(FindFile(Path("a.pdf")));
}

TEST_F(PdfBatch, AReportThatCannotBeReadSaysWhy) {
  builder_.Write();
  // The command is put together by hand because Run would write the report again, while this test
  // needs the files as chmod leaves them.
  std::vector<std::string> command = {"env", "-C", Path(""), kProgram, "report.frx", "a"};
  // Only without the right to override file permissions does the administrator meet them.
  if (geteuid() == 0)
    command.insert(command.begin(), {"setpriv", "--bounding-set=-dac_override,-dac_read_search"});
  const std::pair<std::string, std::string> cases[] = {
      {"report.frx", "pdfbatch: error: report.frx: cannot read: Permission denied (code 2)\n"},
      {"report.frt", "pdfbatch: error: report.frx: report.frt: cannot read: Permission denied (code 2)\n"},
  };
  for (const auto& [file, message] : cases) {
    ASSERT_EQ(chmod(Path(file).c_str(), 0), 0);
    const Outcome outcome = RunProgram(command);
    // Access comes back before the next case, so that only the file under test is unreadable and
    // the message can be tied to it. For the .frt the message names the report first and then the
    // companion file.
    ASSERT_EQ(chmod(Path(file).c_str(), 0600), 0);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, message);
  }
  EXPECT_FALSE(FindFile(Path("a.pdf")));
}

// A run that cannot finish, or is stopped, leaves the older file of that name as it was, and nothing beside
// it.
TEST_F(PdfBatch, AnUnfinishedRunKeepsTheOlderFile) {
  const TemporaryFolder ledger;
  const std::string report = WriteLedger(ledger.Path(), 300'000);
  // 1 << 20 is 1,048,576, too little for the PDF of the large ledger but enough for the short
  // older files.
  const SmallDisk disk(1 << 20);
  // The content repeats the file's name, so the loop at the end can tell that neither file was
  // replaced or mixed up.
  const auto older = [&](const std::string& name) {
    WriteFile(disk / name, "the older " + name);
    return disk / name;
  };
  const Outcome full = RunProgram({kProgram, report, older("full.pdf")});
  EXPECT_EQ(full.status, 2);
  EXPECT_THAT(full.err, HasSubstr("full.pdf: cannot write: No space left on device"));

  // Its folder would let the new file take the place of one that its owner keeps from being written.
  chmod(builder_.Folder().Path().c_str(), 0777);
  const std::string kept = Path("kept.pdf");
  WriteFile(kept, "the older kept.pdf");
  chmod(kept.c_str(), 0444);
  // Mode 0444 does not hold back the administrator, so the program runs as nobody. Changing the
  // user like this requires the test itself to have the administrator's rights.
  const Outcome refused = RunProgram(
      {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", kProgram, builder_.Write(), kept});
  EXPECT_EQ(refused.status, 2);
  EXPECT_THAT(refused.err, HasSubstr("kept.pdf: cannot create: Permission denied"));
  EXPECT_EQ(ReadFile(kept), "the older kept.pdf");

  // The title band is higher than the page, so the run fails in the layout and not on the disk.
  builder_.Title(800, {Label("taller than the page")});
  const Outcome tall = RunProgram({kProgram, builder_.Write(), older("tall.pdf")});
  EXPECT_EQ(tall.status, 2);
  EXPECT_THAT(tall.err, HasSubstr("report.frx"));

  const std::string stopped = ledger / "stopped.pdf";
  WriteFile(stopped, "the older stopped.pdf");
  // Both signals aim at the same file, so the second round also shows that the first left it
  // intact. The statuses are 128 + 15 = 143 and 128 + 2 = 130.
  for (const int signal : {SIGTERM, SIGINT}) {
    EXPECT_EQ(StopWhileWriting({kProgram, report, stopped}, stopped, 100'000, signal).status, 128 + signal);
    // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing a whole PDF.
    EXPECT_TRUE(ReadFile(stopped) == "the older stopped.pdf") << signal;
  }
  // An exact list of the folder would also reveal a partial file left beside the target.
  EXPECT_THAT(FilesIn(ledger.Path()), ElementsAre("ledger.frt", "ledger.frx", "sales.dbf", "stopped.pdf"));
  for (const std::string name : {"full.pdf", "tall.pdf"})
    EXPECT_TRUE(ReadFile(disk / name) == "the older " + name) << name;
  EXPECT_THAT(FilesIn(disk.Path()), ElementsAre("full.pdf", "tall.pdf"));
}

TEST_F(PdfBatch, AFaultyFieldIsOneWarningAndStatus3) {
  // The misspelt field stands in the summary, so the detail rows are unaffected and the PDF is
  // still expected to hold them. The message gives the name in capitals.
  builder_.Summary(15, {Field("nmae")});
  const Outcome outcome = Run({"report.frx", "a"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_THAT(SplitLines(outcome.err),
              ElementsAre(AllOf(StartsWith("pdfbatch: warning: "), HasSubstr("NMAE"))));
  EXPECT_THAT(TextOf(Path("a.pdf")), HasSubstr("Elm"));
}

TEST_F(PdfBatch, PrintedRecordsMarkedDeletedAreOneWarningAndStatus3) {
  builder_.MarkedDeleted({1});
  const Outcome outcome = Run({"report.frx", "a"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_THAT(SplitLines(outcome.err),
              ElementsAre("pdfbatch: warning: report.frx: data.dbf: 1 record marked deleted is printed; SET "
                          "DELETED ON in the report's code leaves it out"));
  EXPECT_THAT(TextOf(Path("a.pdf")), AllOf(HasSubstr("Ash"), HasSubstr("Elm")));
}

TEST_F(PdfBatch, CodeThatNeverEndsIsOneErrorAndWritesNothing) {
  WriteFile(Path("spin.prg"), "DO WHILE .T.\r\nENDDO\r\n");
  // The variable's expression calls spin.prg, which lies beside the report and loops for good. The
  // program has to break off by itself and name the variable, the file and the line.
  builder_.Variable("v", "spin()", "0");
  const Outcome outcome = Run({"report.frx", "a"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(
      SplitLines(outcome.err),
      ElementsAre(AllOf(StartsWith("pdfbatch: error: report.frx: "),
                        HasSubstr("variable \"spin()\": spin.prg, line 1 (DO WHILE .T.): the code does not "
                                  "come to an end"))));
  EXPECT_FALSE(FindFile(Path("a.pdf")));
}

TEST_F(PdfBatch, AMissingPictureIsOneWarningAndStatus3) {
  // The relative picture name is looked up in the report's folder, and the warning gives the
  // resulting path and the record being printed.
  builder_.PageHeader(15, {Image("logo.png", 9, 9)});
  const Outcome outcome = Run({"report.frx", "a"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_THAT(
      SplitLines(outcome.err),
      ElementsAre(fmt::format("pdfbatch: warning: report.frx: picture file {} does not exist (at record 1)",
                              Path("logo.png"))));
  EXPECT_THAT(TextOf(Path("a.pdf")), HasSubstr("Elm"));
}

TEST_F(PdfBatch, AReportWithoutATableAsksForOne) {
  builder_.WithoutCursor();
  const std::string noTable =
      "pdfbatch: error: report.frx: No open table and no dataenvironment cursors in FRX file. Give the path "
      "of a "
      "table to report on when asked for one (on standard input when there is no window).\n";
  // An empty line as the answer cancels the question for a table, and the run ends with the
  // general message alone. A name that does not exist adds its own complaint to that message.
  const Outcome cancelled = Run({"report.frx", "a"}, "\n");
  EXPECT_EQ(cancelled.status, 2);
  EXPECT_EQ(cancelled.err, noTable);
  EXPECT_THAT(Run({"report.frx", "a"}, "gone.dbf\n").err, AllOf(HasSubstr("gone.dbf"), HasSubstr(noTable)));
  EXPECT_FALSE(FindFile(Path("a.pdf")));

  const TemporaryFolder elsewhere;
  WriteTable(elsewhere / "trees.dbf", "NAME:C10", {{"Oak"}});
  const ScopedVariable searchPath("p_path", elsewhere.Path());
  // The blanks around the answer are dropped, the extension is added, and the table is found
  // through the p_path folder, as it does not lie beside the report.
  EXPECT_EQ(Run({"report.frx", "a"}, " trees \n").status, 0);
  EXPECT_THAT(TextOf(Path("a.pdf")), StartsWith("Oak"));
}

TEST_F(PdfBatch, ARefusingDataEnvironmentWritesNothing) {
  // A table is supplied on standard input, so the refusal by Init is what ends the run and not the
  // lack of data.
  builder_.WithoutCursor().Environment("TAG", "PROCEDURE Init\r\nRETURN .F.\r\nENDPROC\r\n");
  const Outcome outcome = Run({"report.frx", "a"}, "data.dbf\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "pdfbatch: error: report.frx: Init method of dataenvironment returned false.\n");
  EXPECT_FALSE(FindFile(Path("a.pdf")));
}

TEST_F(PdfBatch, ADataEnvironmentThatFailsIsToldByItsReasonAlone) {
  builder_.WithoutCursor().Member("cursor",
                                  "Alias = \"caja\"\r\nCursorSource = \"caja.dbf\"\r\nName = \"Cursor1\"");
  // An answer for the table question is ready on standard input, yet the missing caja.dbf must be
  // the sole complaint.
  const Outcome outcome = Run({"report.frx", "a"}, "data.dbf\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(SplitLines(outcome.err),
              ElementsAre(AllOf(StartsWith("pdfbatch: error: report.frx: "), HasSubstr("Cursor1: table"),
                                HasSubstr("caja.dbf does not exist"))));
  EXPECT_FALSE(FindFile(Path("a.pdf")));
}

TEST_F(PdfBatch, ReportsOverAViewWithAParameter) {
  WriteTable(Path("trees.dbf"), "NAME:C10 HEIGHT:I", {{"Oak", 30}, {"Yew", 12}, {"Fir", 45}});
  // The database renames the second column to height_in_metres, and the view refers to it by that
  // name and sorts on it from high to low.
  WriteDatabase(
      Path("forest.dbc"), {{"trees", "trees.dbf", {"name", "height_in_metres"}}},
      {{"tall", "SELECT * FROM forest!trees WHERE trees.height_in_metres > ?nLeast ORDER BY 2 DESC"}});
  builder_.WithoutCursor().Member(
      "cursor", "Alias = \"tall\"\r\nDatabase = forest.dbc\r\nCursorSource = \"tall\"\r\nName = \"Cursor1\"");
  const Outcome failed = Run({"report.frx"});
  EXPECT_EQ(failed.status, 2);
  EXPECT_THAT(failed.err, HasSubstr("parameter ?nLeast"));

  // PUBLIC keeps nLeast alive after the method returns, so the view finds it when it is opened.
  // With 20 as the limit, Fir (45) and Oak (30) remain in that order and Yew (12) drops out.
  builder_.Environment("TAG", "PROCEDURE BeforeOpenTables\r\nPUBLIC nLeast\r\nnLeast = 20\r\nENDPROC");
  EXPECT_EQ(Run({"report.frx"}).err, "");
  EXPECT_EQ(TextOf(Path("report.pdf")), "Fir\nOak\n\f");
}

TEST_F(PdfBatch, ReportsOverACursorThatItsOwnCodeSelects) {
  // The two Elm rows add up to 1 + 3.5 = 4.5. The minus operator joins the strings after moving
  // the trailing blanks of the tree name to the end, and STR(..., 4, 1) yields " 4.5", so the line
  // reads "Elm 4.5". The result is called name to match the field that the fixture's detail band
  // prints.
  builder_.Rows("TREE:C5 QTY:N3.1", {{"Elm", 1}, {"Ash", 2}, {"Elm", Number{3.5, 1}}})
      .WithoutCursor()
      .Environment("TAG",
                   "PROCEDURE BeforeOpenTables\r\n"
                   "SELECT tree - STR(SUM(qty), 4, 1) AS name FROM data ;\r\n"
                   "  GROUP BY tree INTO CURSOR totals\r\n"
                   "ENDPROC");
  EXPECT_EQ(Run({"report.frx"}).err, "");
  EXPECT_EQ(TextOf(Path("report.pdf")), "Ash 2.0\nElm 4.5\n\f");
}

TEST_F(PdfBatch, ExplainsItselfAndLinksNoGuiLibrary) {
  EXPECT_THAT(OutputOf({kProgram, "--help"}), StartsWith("Usage: pdfbatch"));
  // Without arguments the usage text goes to the error output with status 2, while --help prints
  // it as normal output.
  const Outcome bare = RunProgram({kProgram});
  EXPECT_EQ(bare.status, 2);
  EXPECT_THAT(bare.err, StartsWith("Usage: pdfbatch"));
  EXPECT_THAT(OutputOf({"ldd", kProgram}), Not(testing::ContainsRegex("libQt|libX|libxcb|libGL|libgtk")));
}

TEST_F(PdfBatch, ConvertsTheDemo) {
  const TemporaryFolder folder;
  const ScopedPrintSystem noPrinter(folder / "none");
  OutputOf({kProgram, WriteDemo(folder.Path()), "sales", "true"});
  // Asterisks are what a number prints as when it is too wide for its field, so their absence
  // shows that the figures fit.
  EXPECT_THAT(TextOf(folder / "sales.pdf"), AllOf(HasSubstr("Tromsø"), HasSubstr("Total, Baltic"),
                                                  HasSubstr("Page 3 of 3"), Not(HasSubstr("***"))));
  EXPECT_THAT(OutputOf({"pdfinfo", "-url", folder / "sales.pdf"}),
              HasSubstr("https://juniper-harbour.example/"));
  OutputOf({kProgram, folder / "orders.frx", "orders"});
}

using Conversion = PdfBatch;

TEST_F(Conversion, PutsBackTheFolderAndTheSearchPath) {
  // The report's Init changes both the search path and the current folder in this very process, so
  // a conversion that did not restore them would disturb its caller.
  builder_.Environment("TAG", "PROCEDURE Init\r\nSET PATH TO there\r\nSET DEFAULT TO /\r\nENDPROC\r\n");
  const ScopedVariable searchPath("p_path", "here");
  const std::string folder = CurrentFolder();
  FakeDesktop desktop;
  Norvex library(desktop);
  EXPECT_EQ(Convert(library, [](AnyFile&) {}), kExitClean);
  EXPECT_EQ(CurrentFolder(), folder);
  EXPECT_EQ(library.GetRuntime().searchPath, "here");

  // A factory that returns no writer must end in a failed status and a message on the desktop, not
  // in a crash.
  library.Writers().Register("PDFFile", [](const Host&, int) { return nullptr; });
  EXPECT_EQ(Convert(library, [](AnyFile&) {}), kExitFailed);
  EXPECT_THAT(desktop.errors, ElementsAre("Could not instatiate Norvex object."));
}

TEST_F(Conversion, PrintsThePdfWithinThePrintersMargins) {
  const PrintServer server;
  TerminalDesktop desktop("program");
  Norvex library(desktop);
  // The job has to be the PDF byte for byte, so the margins are already in the file. A4 is about
  // 595 points wide and Letter 612, and 18 * 612 / 595 gives the 18.5 looked for below.
  EXPECT_EQ(Convert(library, [](AnyFile& writer) { writer.nOutPutType = cnOUTPUT_PRINT; }), kExitClean);
  ASSERT_EQ(server.JobFiles().size(), 1U);
  EXPECT_TRUE(ReadFile(server.JobFiles()[0]) == ReadFile(Path("report.pdf")));
  // The printer's 18 points of an A4 sheet, scaled to Letter.
  EXPECT_THAT(OutputOf({"pdftotext", "-bbox", Path("report.pdf"), "-"}), HasSubstr("xMin=\"18.5"));
}

TEST_F(Conversion, MailsThePdfAsAnAttachment) {
  const auto mail = [](AnyFile& writer) {
    writer.nOutPutType = cnOUTPUT_EMAIL;
    writer.cSendTo = "jane@example.org";
  };
  TerminalDesktop desktop("program");
  Norvex library(desktop);
  const MailServer server;
  EXPECT_EQ(Convert(library, mail), kExitClean);
  EXPECT_TRUE(server.Received("attachments/report.pdf") == ReadFile(Path("report.pdf")));

  // With both sendmail and xdg-open replaced by failing programs, the mail has no way out and the
  // conversion fails.
  const ScopedProgram refusing("sendmail", "exit 1");
  const ScopedProgram noViewer("xdg-open", "exit 3");
  EXPECT_EQ(Convert(library, mail), kExitFailed);
}

}  // namespace
}  // namespace norvex::test
