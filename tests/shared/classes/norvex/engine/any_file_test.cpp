/*
 * Drives a recording writer inside the test process through Save, InitDataEnvironment and LayOut,
 * and compares the result codes, the log and the text laid out. The two test groups are names for
 * the same fixture, which supplies the writer, the report builder, the library and the desktop.
 * InitDataEnvironment opens the report's tables and runs its event code; a layout may follow it or
 * be started directly. Where cases must not affect one another, Renew or Release comes between
 * them.
 */
#include <filesystem>

#include "platform/files/paths.h"
#include "tests/shared/classes/norvex/engine/layout_test.h"

namespace norvex::test {
namespace {

using Saving = LayoutTest;
using DataEnvironment = LayoutTest;

TEST_F(Saving, SettingsKeepToTheirRanges) {
  // Values out of range are treated in two ways: an unknown code page or output type falls back to
  // the default, 1252 or file, and does not keep the 1251 set before, while a negative record
  // count is ignored and leaves the 5.
  writer->nCodePage = 1251;
  writer->nCodePage = 1253;
  writer->nOutPutType = 7;
  writer->nScopeRecords = 5;
  writer->nScopeRecords = -1;
  EXPECT_EQ(writer->nCodePage, 1252);
  EXPECT_EQ(writer->nOutPutType, cnOUTPUT_FILE);
  EXPECT_EQ(writer->nScopeRecords, 5);
}

TEST_F(Saving, WhatIsNoReportHasItsOwnCode) {
  WriteFile(report.Folder() / "junk.frx", "not a table at all, though long enough for a header");
  // A proper table without the rows of a report gets the same code as the file that is no table.
  WriteTable(report.Folder() / "table.frx", "ID:I", {{1}});
  EXPECT_EQ(writer->Save(""), cnNO_PARAMETERS);
  EXPECT_EQ(writer->Save(report.Folder() / "none"), cnREP_FILE_NOT_FOUND);
  EXPECT_EQ(writer->Save(report.Folder() / "table"), cnNO_HEADER_RECORD);
  EXPECT_EQ(writer->Save(report.Folder() / "JUNK.FRM"), cnNO_HEADER_RECORD);
  // The log holds just the latest run: the save of table.frx failed with this code as well but is
  // not listed.
  EXPECT_THAT(Logged(*writer, cnNO_HEADER_RECORD), ElementsAre(testing::StartsWith("error: junk.frx: ")));
}

TEST_F(Saving, AFolderIsNoReportFile) {
  std::filesystem::create_directories(report.Folder() / "bands.frx");
  std::filesystem::create_directories(report.Folder() / "plain");
  // The name without an extension is tried as .frx first, so "bands" meets the folder bands.frx.
  // "plain" has no such counterpart and is reported as the folder itself. The log uses the name on
  // disk, whatever was typed.
  const std::pair<std::string, std::string> cases[] = {
      {"bands.frx", "error: bands.frx: is a folder (code 2)"},
      {"Bands.FRX/", "error: bands.frx: is a folder (code 2)"},
      {"bands", "error: bands.frx: is a folder (code 2)"},
      {"plain", "error: plain: is a folder (code 2)"},
      {"none", "error: none.frx: the report file does not exist (code 2)"},
  };
  for (const auto& [name, line] : cases) {
    Renew();
    EXPECT_EQ(writer->Save(report.Folder() / name), cnREP_FILE_NOT_FOUND) << name;
    EXPECT_THAT(Logged(*writer, cnREP_FILE_NOT_FOUND), ElementsAre(line)) << name;
  }
}

TEST_F(Saving, ABandTooTallOutranksAFileThatCannotBeCreated) {
  // This folder does not exist, so creating the output is bound to fail. A band of 756 still fits
  // and that failure comes through; at 757 the band is reported in its place, which puts the check
  // of the bands first.
  writer->cSaveFolder = report.Folder() / "missing";
  EXPECT_EQ(writer->Save(report.PageHeader(756, {}).Write()), cnERR_CREATING_FILE);
  writer->Release();
  EXPECT_EQ(writer->Save(report.PageHeader(757, {}).Write()), cnPAGEHEADER_BAND_IS_TOO_LARGE);
  writer->Release();
  EXPECT_EQ(writer->Save(report.Title(757, {}).Write()), cnTITLE_BAND_IS_TOO_LARGE);
}

TEST_F(Saving, TheOutputNameKeepsItsDotsAndGetsOneExtension) {
  // Outer blanks go, ".2026" is not taken for an extension, and one that already matches apart
  // from letter case is not added twice.
  const std::pair<std::string, std::string> cases[] = {
      {"", "report.recorded"}, {" sales.2026 ", "sales.2026.recorded"}, {"a.RECORDED", "a.RECORDED"}};
  for (const auto& [name, file] : cases) {
    Renew();
    writer->cExportFileName = name;
    LayOut();
    EXPECT_EQ(writer->OutputPath(), report.Folder() / file);
  }
}

TEST_F(Saving, ProgressIsShownAndTakenAway) {
  report.Numbered(3);
  writer->lDisplayStatus = true;
  LayOut();
  // Record 1 of 3 gives 33, record 2 gives 67 after rounding, and the closing empty text takes the
  // message away.
  EXPECT_THAT(desktop.statuses, ElementsAre("33% converted", "67% converted", "100% converted", ""));
}

TEST_F(Saving, OnlyAFailedMailFailsTheRun) {
  desktop.deliveryFails = true;
  writer->nOutPutType = cnOUTPUT_PRINT;
  // A failed print leaves the file in place and counts as a warning; the same failure for a mail
  // becomes the result of the run.
  EXPECT_EQ(writer->Save(report.Write()), cnOK);
  EXPECT_EQ(writer->GetDiagnostics().Warnings().size(), 1);
  writer->nOutPutType = cnOUTPUT_EMAIL;
  EXPECT_EQ(writer->Save(report.Write()), cnCANNOT_INSTANCE_OUTLOOK_APP);

  desktop.deliveryFails = false;
  EXPECT_EQ(writer->Save(report.Write()), cnOK);
  EXPECT_EQ(desktop.drafts.size(), 1) << "a mail without a recipient is shown, not sent";
}

TEST(PageCopies, FollowTheListTheCopiesAndTheChoice) {
  // A copy is a page and its running number. A list of -1 stands for the whole document, and the
  // flag says whether the copies are collated. In the second case page 9 does not exist but still
  // uses up numbers 3 and 4, so page 1 gets 5 and 6. In the third, 0 copies count as one, and the
  // skipped page 2 leaves a gap between 1 and 3. A list that begins with 0 selects nothing.
  const std::pair<PageSelection, std::vector<PageCopy>> cases[] = {
      {{{-1}, 2, true}, {{1, 1}, {2, 2}, {3, 3}, {1, 4}, {2, 5}, {3, 6}}},
      {{{2, 9, 1}, 2, false}, {{2, 1}, {2, 2}, {1, 5}, {1, 6}}},
      {{{-1}, 0, true, PagesChoice::kOdd}, {{1, 1}, {3, 3}}},
      {{{0, 1}}, {}},
  };
  for (const auto& [selection, copies] : cases) EXPECT_EQ(ChoosePageCopies(selection, 3), copies);
}

TEST_F(DataEnvironment, RunsOverAOneToManyRelationBesideAReportNamedWithoutAFolder) {
  // The filter removes "it's", so record 1 has one line left, record 2 has two, and record 3 has
  // none but is printed once with an empty name: "1z 2x 2y 3". The file's capitals, the blanks
  // after its name in the cursor and the apostrophe within brackets must not get in the way.
  WriteTable(report.Folder() / "Lines.DBF", "ID:I NAME:C5", {{2, "x"}, {1, "it's"}, {2, "y"}, {1, "z"}});
  report.Numbered(3)
      .Member("cursor",
              "Alias = \"lines\"\rCursorSource = lines.dbf   \rFilter = \"Name = Name AND name <> [it's]\"")
      .Environment("TAG",
                   "PROCEDURE Init\rSELECT lines\rINDEX ON id TAG id\rSELECT data\r"
                   "SET RELATION TO id INTO lines\rSET SKIP TO lines\rENDPROC")
      .Detail(15, {Field("TRANSFORM(data.id) + lines.name")});
  const InFolder beside(FolderOf(report.Write()));
  ASSERT_EQ(writer->InitDataEnvironment("report.frx"), cnOK);
  EXPECT_THAT(LayOut(), ElementsAre("1z 2x 2y 3"));
  EXPECT_THAT(Logged(*writer), IsEmpty());
}

TEST_F(DataEnvironment, EventsFireInAPrivateSessionThatEndsWithTheWriter) {
  Runtime& runtime = library.GetRuntime();
  // Declared before the report runs, so the variable is there for the events and can still be read
  // after the writer is released.
  runtime.DeclarePublic("events") = "";
  std::string code;
  for (const auto* event : {"BeforeOpenTables", "Init", "AfterCloseTables", "Destroy"}) {
    // Each event adds its name and a plus if the data table is open at that moment, else a minus.
    // The expected string thus shows that the tables open between BeforeOpenTables and Init and
    // are closed before AfterCloseTables.
    code += fmt::format(
        "PROCEDURE {0}\r\nevents = events + '{0}' + IIF(USED('data'), '+ ', '- ')\r\nENDPROC\r\n", event);
  }
  report.Environment("ENVIRON", true).Environment("TAG", code).Detail(15, {Field("id")});
  EXPECT_THAT(LayOut(), ElementsAre("1"));
  EXPECT_NE(runtime.Session().Id(), 1);
  writer->Release();
  EXPECT_EQ(runtime.Evaluate("events"), Value("BeforeOpenTables- Init+ AfterCloseTables- Destroy- "));
  EXPECT_EQ(runtime.Session().Id(), 1);
  EXPECT_THAT(runtime.Session().OpenAreas(), IsEmpty());
}

TEST_F(DataEnvironment, ChangingTheFolderMovesNeitherTheOutputNorTheCaller) {
  const TemporaryFolder callers;
  const InFolder inCallers(callers.Path());
  report.Environment("TAG", "PROCEDURE Init\rSET DEFAULT TO ('" + report.Folder().Path() + "')\rENDPROC");
  // The dot means the caller's folder at this point, before Init moves to the report's; the output
  // must land in the first. Once the writer is released, the current folder is the caller's again.
  writer->cSaveFolder = ".";
  LayOut();
  writer->Release();
  EXPECT_THAT(FilesIn(CurrentFolder()), ElementsAre("report.recorded"));
}

TEST_F(DataEnvironment, WithoutATableTheCallerMayOpenOne) {
  const std::string path = report.WithoutCursor().Detail(15, {Field("id")}).Write();
  EXPECT_EQ(writer->InitDataEnvironment(path), cnNO_OPEN_TABLE);
  EXPECT_EQ(writer->Save(path), cnNO_OPEN_TABLE);
  // Opening the table in the runtime is enough: the next layout goes over it without a cursor in
  // the report.
  library.GetRuntime().Use(report.Folder() / "data");
  EXPECT_THAT(LayOut(), ElementsAre("1"));
}

// The tables are open before the report's own Init narrows them down, however that Init is written.
TEST_F(DataEnvironment, TheReportsInitOpensTheTablesFirst) {
  // These commands need an open table, so an early Init would leave an error in the log and a late
  // filter would let ids 1 and 3 through.
  constexpr std::string_view kNarrow = "\r\nSET FILTER TO id = 2\r\nGO TOP\r\n";
  // Double blanks, tabs, abbreviations, comments and continued lines still form a heading. In the
  // last two entries the first mention of Init lies in a comment or a TEXT block and must not be
  // mistaken for one.
  const std::string headings[] = {
      "PROCEDURE Init",
      "FUNCTION Init",
      "PROCEDURE  Init",
      "PROCEDURE\tInit",
      "procedure init",
      "Proc INIT()",
      "PROCEDURE Init && ok",
      "PROCEDURE ;\r\nInit",
      "* PROCEDURE Init\r\nPROCEDURE Init",
      "TEXT\r\nPROCEDURE Init\r\nENDTEXT\r\nPROCEDURE Init",
  };
  report.Numbered(3).Detail(15, {Field("id")});
  for (const std::string& heading : headings) {
    Renew();
    report.Environment("TAG", heading + std::string(kNarrow) + "ENDPROC");
    EXPECT_THAT(LayOut(), ElementsAre("2")) << heading;
    EXPECT_THAT(Logged(*writer), IsEmpty()) << heading;
  }

  Renew();
  // Initialize is a different method and does not count, but PROC init repeats Init and is
  // refused.
  report.Environment("TAG",
                     "PROCEDURE Initialize\r\nENDPROC\r\nPROCEDURE Init\r\nENDPROC\r\nPROC init\r\nENDPROC");
  EXPECT_EQ(writer->InitDataEnvironment(report.Write()), cnDE_INIT_RETURN_FALSE);
  EXPECT_THAT(Logged(*writer, cnDE_INIT_RETURN_FALSE), ElementsAre(HasSubstr("has a second method init")));
}

TEST_F(DataEnvironment, ALongPropertyKeepsItsWholeValue) {
  std::string filter = "id > 0";
  // The conditions exclude ids 1 to 57, so only 58 of the 58 records is left. The text is 6 + 9 *
  // 12 + 48 * 13 = 738 characters long, and a filter cut short would let other ids through.
  for (int id = 1; id < 58; ++id) filter += fmt::format(" AND id <> {}", id);
  ASSERT_GT(filter.size(), 650);
  report.Numbered(58)
      .WithoutCursor()
      .Member("cursor", "Alias = \"data\"\r\nCursorSource = data.dbf\r\nFilter = \"" + filter + "\"")
      .Detail(15, {Field("id")});
  EXPECT_THAT(LayOut(), ElementsAre("58"));
  EXPECT_THAT(Logged(*writer), IsEmpty());
}

// Report code may leave an empty work area selected; the run then goes over the first table that is open.
TEST_F(DataEnvironment, ATableOpenButNotSelectedIsRunOver) {
  const std::string path = report.Numbered(2)
                               .Environment("TAG", "PROCEDURE Init\rSELECT 0\rENDPROC")
                               .Detail(15, {Field("id")})
                               .Write();
  EXPECT_EQ(writer->InitDataEnvironment(path), cnOK);
  EXPECT_THAT(LayOut(), ElementsAre("1 2"));
}

TEST_F(DataEnvironment, AFailureIsNamedAndLeavesNothingOpen) {
  report.Member("cursor", "Alias = \"gone\"\rCursorSource = gone.dbf");
  // While the report's own table opens, the missing one is merely logged; without that cursor
  // nothing is left to run over and the same fault becomes an error.
  EXPECT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  EXPECT_THAT(Logged(*writer), ElementsAre(HasSubstr("gone.dbf")));
  Renew();
  EXPECT_THAT(library.GetRuntime().Session().OpenAreas(), IsEmpty());
  const ResultCode result = writer->InitDataEnvironment(report.WithoutCursor().Write());
  EXPECT_EQ(result, cnDE_INIT_RETURN_FALSE);
  EXPECT_THAT(Logged(*writer, result), ElementsAre(HasSubstr("gone.dbf")));
}

// The common ADDBS(JUSTPATH(SYS(16))) + name finds a file beside the report, wherever the run starts; a
// program that the report's code calls is still its own file.
TEST_F(DataEnvironment, TheReportsCodeTakesTheReportForItsFile) {
  WriteFile(report.Folder() / "Helper.prg", "PUBLIC helpers\r\nhelpers = SYS(16)\r\n");
  // The variables are public so that they outlive Init and can be evaluated here. AGAIN is needed
  // because the report's cursor already has data.dbf open, and the search path is set so that DO
  // finds Helper.prg.
  report.Environment("TAG",
                     "PROCEDURE Init\r\nPUBLIC own\r\nown = SYS(16)\r\n"
                     "USE (ADDBS(JUSTPATH(SYS(16))) + 'data.dbf') AGAIN ALIAS beside IN 0\r\n"
                     "SET PATH TO (JUSTPATH(SYS(16)))\r\nDO helper\r\nENDPROC");
  const std::string path = report.Write();
  ASSERT_EQ(writer->InitDataEnvironment(path), cnOK);
  EXPECT_THAT(Logged(*writer), IsEmpty());
  Runtime& runtime = library.GetRuntime();
  EXPECT_EQ(runtime.Evaluate("own"), Value(path));
  EXPECT_EQ(runtime.Evaluate("helpers"), Value(report.Folder() / "Helper.prg"));
  EXPECT_EQ(runtime.Evaluate("USED('beside')"), Value(true));
}

// The designer sees each method of the data environment and of its members on its own, and counts its lines
// from the one after its heading.
TEST_F(DataEnvironment, AFaultIsNamedByTheMethodAndTheLineThatTheDesignerWrote) {
  // A case appends its properties to these, and a repeated one takes effect in its later form: the
  // second Alias and CursorSource turn this cursor into one on gone.dbf.
  const std::string baseCursor = "Alias = \"data\"\r\nCursorSource = data.dbf\r\nName = \"Cursor1\"";
  struct Case {
    std::string environment, cursor, cursorCode, message;
  };
  const Case cases[] = {
      {"PROCEDURE Init\r\nx = 1\r\ny = 2\r\nz = nosuch\r\nENDPROC", "", "",
       "report.frx: data environment: Init, line 3 (z = nosuch): no field or variable NOSUCH"},
      {"PROCEDURE Destroy\rENDPROC\rPROCEDURE ;\r\nBeforeOpenTables\r\nERROR 'boom'\r\nENDPROC", "", "",
       ": BeforeOpenTables, line 1 (ERROR 'boom'): boom"},
      {"", "", "PROCEDURE Init\r\n* checked\r\nTHIS.nosuch.Value = 1\r\nENDPROC",
       ": Cursor1.Init, line 2 (THIS.nosuch.Value = 1): class Cursor1 has no property NOSUCH"},
      {"PROCEDURE Init\r\nIF .T.\r\nENDPROC", "", "", ": Init, line 1 (IF .T.): ENDIF is missing"},
      {"x = 1\r\nENDIF\r\nPROCEDURE Init\r\nENDPROC", "", "",
       ": outside the methods, line 2 (ENDIF): this statement belongs to no block"},
      {"PROCEDURE Init\r\nTEXT TO x\r\nENDPROC", "", "", ": code, line 2 (TEXT TO x): ENDTEXT is missing"},
      {"", "\r\nExclusive = .X.", "", ": Cursor1.Exclusive (Exclusive = .X.): "},
      {"", "\r\nAlias = \"gone\"\r\nCursorSource = gone.dbf", "", ": opening the tables: Cursor1: table "},
  };
  for (const auto& [environment, cursor, cursorCode, message] : cases) {
    Renew();
    // A separate builder for each case keeps the properties and code of one fault out of the next.
    ReportBuilder faulty;
    faulty.WithoutCursor().Environment("TAG", environment).Member("cursor", baseCursor + cursor, cursorCode);
    const ResultCode result = writer->InitDataEnvironment(faulty.Write());
    EXPECT_THAT(Logged(*writer, result), testing::Contains(HasSubstr(message))) << message;
    // Report code has no program file of its own, so the messages must not speak of a .prg.
    EXPECT_THAT(Logged(*writer, result), testing::Each(testing::Not(HasSubstr(".prg"))));
  }
}

}  // namespace
}  // namespace norvex::test
