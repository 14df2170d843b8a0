/*
 * Checks how a report's record loop picks records, keeps its place, breaks groups, adds up totals
 * and tells of deleted records, and what is logged when an expression fails. A test describes a
 * small report and its table through the builder, sets scope and conditions on the writer, lays
 * the report out and compares the texts, one string to a page, often with the log or the record
 * pointer as well. Renew stands between rounds of one test, while the runtime lives on through
 * them, so cursors and settings made there are set again. The suite names are aliases of one
 * fixture and merely sort the tests.
 */
#include "platform/table/bytes.h"
#include "tests/shared/classes/norvex/engine/layout_test.h"

namespace norvex::test {
namespace {

using Scope = LayoutTest;
using Groups = LayoutTest;
using Totalling = LayoutTest;
using Pointer = LayoutTest;
using Deleted = LayoutTest;

// FOR drops a record and goes on, WHILE ends the run at the first record that fails it. Of ids 1
// to 6, id <> 3 in both gives 1 2, and id > 1 as WHILE fails at record 1, so not even title and
// summary print. NEXT counts the records it passes, not those it prints: NEXT 3 from record 3
// takes 3, 4 and 5, and FOR then removes 5 without 6 taking its place.
TEST_F(Scope, ChoosesRecordsAndPutsThePointerBack) {
  struct Case {
    int scope, count;
    std::string forCondition, whileCondition, expected;
    // The pointer goes back to where the scope began, not to the last record printed: 1 for ALL, 3
    // for NEXT and REST, 5 for RECORD 5. RECORD 9 lies past the six rows, prints nothing and
    // leaves the pointer at 3.
    int endsAt;
  };
  const Case cases[] = {
      {cnSCOPE_CLAUSE_ALL, 0, "", "", "T 1 2 3 4 5 6 S6", 1},
      {cnSCOPE_CLAUSE_ALL, 0, "id % 2 = 0", "id < 6", "T 2 4 S4", 1},
      {cnSCOPE_CLAUSE_ALL, 0, "id <> 3", "id <> 3", "T 1 2 S2", 1},
      {cnSCOPE_CLAUSE_ALL, 0, "", "id > 1", "", 1},
      {cnSCOPE_CLAUSE_NEXT, 3, "id <> 5", "", "T 3 4 S4", 3},
      {cnSCOPE_CLAUSE_NEXT, 0, "", "", "", 3},
      {cnSCOPE_CLAUSE_REST, 0, "id > 3", "", "T 4 5 6 S6", 3},
      {cnSCOPE_CLAUSE_RECORD, 5, "", "", "T 5 S5", 5},
      {cnSCOPE_CLAUSE_RECORD, 9, "", "", "", 3},
  };
  report.Numbered(6)
      .Title(15, {Label("T")})
      .Detail(15, {Field("id")})
      .Summary(15, {Field("'S' + TRANSFORM(id)")});
  for (const Case& c : cases) {
    Renew();
    writer->nScopeClauseType = c.scope;
    // One number fills both properties, because the scope type decides whether it is the count of
    // NEXT or the record of RECORD.
    writer->nScopeRecords = writer->nScopeRecordNumber = c.count;
    writer->cFORExpression = c.forCondition;
    writer->cWHILEExpression = c.whileCondition;
    ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
    // The table has to be open before the pointer can be moved, hence the data environment is set
    // up first. NEXT and REST start from this record.
    library.GetRuntime().Session().Selected()->GoTo(3);
    EXPECT_THAT(LayOut(), ElementsAre(c.expected));
    EXPECT_EQ(library.GetRuntime().Session().Selected()->RecNo(), c.endsAt) << c.expected;
  }
}

// A FOR that gives a text counts as not met, so record 1 is left out and the other expressions are
// first tried at record 2. The misspelt field then fails at records 2, 3 and 4 and becomes one
// warning with a count of 3. The label whose print-when cannot be read does not print.
TEST_F(Scope, FailingExpressionsWarnOnceAndTheRunGoesOn) {
  report.Numbered(4).Detail(15, {Field("nmae"), Field("id"), Label("x").When("1 +")});
  writer->cFORExpression = "IIF(id = 1, 'yes', .T.)";
  EXPECT_THAT(LayOut(), ElementsAre("2 3 4"));
  EXPECT_THAT(
      Logged(*writer),
      ElementsAre(HasSubstr("gives a text, not a logical value (at record 1)"),
                  HasSubstr("print-when \"1 +\""),
                  testing::MatchesRegex(
                      "warning: report.frx: field \"nmae\": .*NMAE.* \\(3 times, first at record 2\\)")));
}

TEST_F(Scope, MemosPastTheEndOfTheirFileAreOneWarning) {
  report.Rows("ID:N3 NOTE:M", {{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}})
      .Detail(15, {Field("id"), Field("note")});
  const std::string path = report.Write();
  const std::string table = report.Folder() / "data.dbf";
  // In a DBF header, bytes 8 and 9 hold the offset of the first record and bytes 10 and 11 the
  // length of a record, both little-endian.
  const std::string header = ReadFile(table).substr(8, 4);
  const uint64_t first = LittleEndian(header, 0, 2);
  const uint64_t width = LittleEndian(header, 2, 2);
  // A record begins with one byte for the deletion mark, then three for ID, so the memo pointer
  // sits at offset 4. For record 2 the patch lands at first + width + 4. Block 9999 lies far
  // beyond the end of the small memo file, so records 2 and 4 lose their note but keep their id.
  for (const int record : {2, 4}) Patch(table, first + (record - 1) * width + 4, LittleEndianBytes(9999, 4));
  ASSERT_EQ(writer->Save(path), cnOK);
  EXPECT_THAT(Texts(), ElementsAre("1 one 2 3 three 4"));
  EXPECT_THAT(Logged(*writer),
              ElementsAre(testing::MatchesRegex(
                  "warning: report.frx: field \"note\": .*data.dbf: field NOTE: .*data.fpt: a "
                  "memo pointer points past its end \\(2 times, first at record 2\\)")));
}

// An integer as an index stores it.
std::string Key(int number) {
  // Index keys are compared byte by byte, so the high byte comes first and the sign bit is flipped
  // to put negative numbers below positive ones: 1 becomes 80 00 00 01 and -1 becomes 7F FF FF FF.
  return BigEndianBytes(static_cast<uint32_t>(number) ^ 0x80000000u, 4);
}

// Where a report may hold an expression. Each holds a harmless one until a test fills it.
struct ExpressionSlots {
  // Empty means no condition here, whereas the slots below are joined into expressions or
  // evaluated as they are and so need a valid value.
  std::string forCondition, whileCondition, printWhen, entry;
  std::string variable = "0", group = "''", detail = "''", groupFooter = "''", pageFooter = "''";
};

// Two records to a page, and groups of two and three: page footers and group footers look back at the last
// printed record, and every other band checks that its expressions see the record that the loop stands on.
ReportBuilder& WithSlots(ReportBuilder& report, const ExpressionSlots& slots) {
  // INT(id / 3) is 0 for ids 1 and 2 and 1 for 3, 4 and 5, which makes the two groups. The slot is
  // appended to that text, so its value must stay an empty string or the groups would change.
  return report.Numbered(5)
      .Variable("moved", slots.variable, "0")
      .Group("TRANSFORM(INT(id / 3)) + " + slots.group, {Field("'<' + TRANSFORM(id)")},
             {Field(slots.groupFooter), Field("TRANSFORM(id) + '>'")})
      .Detail(300, {Field(slots.detail), Field("id").When(slots.printWhen)}, {{"TAG", slots.entry}})
      .PageFooter(15, {Field(slots.pageFooter), Field("'f' + TRANSFORM(id)")})
      .Summary(15, {Field("'S' + TRANSFORM(id)")});
}

// Nine slots times three movers must all give the pages of the plain report. On its first page the
// header <3 is already printed when detail 3 finds no room, yet the page footer says f2, since it
// looks back at the last printed record.
TEST_F(Pointer, ExpressionsThatMoveItLeaveTheLoopOnItsOwnRoad) {
  const std::string plain[] = {"<1 1 2 2> <3 f2", "3 4 f4", "5 5> S5 f5"};
  // To the first record, to the record found, and past the last one.
  const std::string movers[] = {"SEEK(1, 'data', 'ID')", "LOOKUP(data.id, 1, data.id) = 1",
                                "!SEEK(99, 'data', 'ID')"};
  // Pointers to members let one loop fill whichever slot is under test and leave the others at
  // their harmless values.
  const std::pair<const char*, std::string ExpressionSlots::*> slots[] = {
      {"FOR", &ExpressionSlots::forCondition},      {"WHILE", &ExpressionSlots::whileCondition},
      {"print-when", &ExpressionSlots::printWhen},  {"band entry", &ExpressionSlots::entry},
      {"variable", &ExpressionSlots::variable},     {"group", &ExpressionSlots::group},
      {"field", &ExpressionSlots::detail},          {"group footer", &ExpressionSlots::groupFooter},
      {"page footer", &ExpressionSlots::pageFooter}};
  const auto layOut = [&](const ExpressionSlots& filled) {
    Renew();
    ReportBuilder one;
    const std::string path = WithSlots(one, filled).Write();
    // SEEK needs the tag ID, which is written by hand with its keys in ascending order, each
    // beside its record number.
    WriteIndex(one.Folder() / "data.dbf",
               {{.name = "ID",
                 .expression = "id",
                 .entries = {{Key(1), 1}, {Key(2), 2}, {Key(3), 3}, {Key(4), 4}, {Key(5), 5}}}});
    writer->cFORExpression = filled.forCondition;
    writer->cWHILEExpression = filled.whileCondition;
    EXPECT_EQ(writer->Save(path), cnOK) << writer->GetDiagnostics().Failure();
    // Whatever the mover did, the pointer is back at the first record after the run.
    EXPECT_EQ(library.GetRuntime().Session().Selected()->RecNo(), 1);
    return Texts();
  };
  // The untouched report is checked first and ends the test on failure, since the comparisons
  // below would mean nothing without it.
  ASSERT_THAT(layOut({}), testing::ElementsAreArray(plain));
  for (const auto& [name, slot] : slots) {
    for (const std::string& mover : movers) {
      ExpressionSlots filled;
      const bool isCondition = slot == &ExpressionSlots::forCondition ||
                               slot == &ExpressionSlots::whileCondition ||
                               slot == &ExpressionSlots::printWhen;
      // Outside the conditions the mover is wrapped so that it still runs but yields an empty
      // text, which adds nothing to the page or to the group value.
      filled.*slot = isCondition ? mover : "IIF(" + mover + ", '', '')";
      EXPECT_THAT(layOut(filled), testing::ElementsAreArray(plain)) << name << ": " << mover;
    }
  }
}

// SET SKIP makes each line a row of the loop, so lines must return to its place after a field
// moves it, while names merely follows the relation and stays where a field left it until the next
// row.
TEST_F(Pointer, TheRowsOfAOneToManyRelationAreTheLoopsButATableThatOnlyFollowsMayMove) {
  WriteTable(report.Folder() / "lines.dbf", "OWNER:I ITEM:C1", {{1, "a"}, {2, "b"}, {1, "c"}, {3, "d"}});
  WriteTable(report.Folder() / "names.dbf", "NAME:C5", {{"one"}, {"two"}, {"three"}});
  for (const char* table : {"lines", "names"})
    library.GetRuntime().Run(fmt::format("USE [{}] IN 0", report.Folder() / table));
  report.Numbered(3)
      .Environment("TAG",
                   "PROCEDURE Init\r\nSELECT lines\r\nINDEX ON owner TAG owner\r\nSELECT data\r\n"
                   "SET RELATION TO id INTO lines, id INTO names\r\nSET SKIP TO lines\r\nENDPROC")
      .Detail(15,
              {Field("TRANSFORM(id) + lines.item + IIF(LOOKUP(lines.item, 'd', lines.item) = 'd', '', '')"),
               Field("names.name + IIF(LOOKUP(names.name, 'one', names.name) = 'one', '', '')"),
               Field("names.name")});
  // Owner 1 has lines a and c, and the lookup of d in between does not make the loop miss c. The
  // second field reads its name before its own lookup moves names to the first record, so the
  // third field prints one in every row, even beside two and three.
  EXPECT_THAT(LayOut(), ElementsAre("1a one one 1c one one 2b two one 3d three one"));
}

// Customers, their account through a plain relation, and its lines one to many: whether the report's Init
// sets the relations or the data environment's own relation objects do, every line prints once, also when
// a field moves the account in between.
TEST_F(Pointer, AOneToManyBelowAPlainRelationStepsThroughEveryLine) {
  const std::string init =
      "PROCEDURE Init\rSELECT accounts\rSET ORDER TO owner\rSET RELATION TO acct INTO lines\r"
      "SET SKIP TO lines\rSELECT data\rSET RELATION TO id INTO accounts\rENDPROC";
  // These say the same as the Init code above: data finds its account by owner, and the account
  // finds its lines by acct, one to many.
  const std::string relations[] = {
      "ParentAlias = \"data\"\rChildAlias = \"accounts\"\rRelationalExpr = \"id\"\rChildOrder = \"owner\"",
      "ParentAlias = \"accounts\"\rChildAlias = \"lines\"\rRelationalExpr = \"acct\"\r"
      "ChildOrder = \"acct\"\rOneToMany = .T."};
  for (const bool byObjects : {false, true}) {
    Renew();
    ReportBuilder one;
    const TemporaryFolder& folder = one.Folder();
    WriteTable(folder / "accounts.dbf", "ACCT:I OWNER:I", {{10, 1}, {20, 2}});
    WriteTable(folder / "lines.dbf", "ACCT:I ITEM:C1",
               {{10, "a"}, {20, "c"}, {10, "b"}, {10, "d"}, {10, "e"}});
    WriteIndex(folder / "accounts.dbf",
               {{.name = "OWNER", .expression = "owner", .entries = {{Key(1), 1}, {Key(2), 2}}}});
    // Equal keys are listed in record order, so account 10 gives records 1, 3, 4 and 5, that is a,
    // b, d and e, before account 20 at record 2.
    WriteIndex(folder / "lines.dbf",
               {{.name = "ACCT",
                 .expression = "acct",
                 .entries = {{Key(10), 1}, {Key(10), 3}, {Key(10), 4}, {Key(10), 5}, {Key(20), 2}}}});
    one.Numbered(3)
        .Member("cursor", "Alias = \"accounts\"\rCursorSource = accounts.dbf")
        .Member("cursor", "Alias = \"lines\"\rCursorSource = lines.dbf\rOrder = \"acct\"")
        .Detail(15, {Field("TRANSFORM(id) + lines.item + IIF(SEEK(2, 'accounts', 'OWNER'), '', '')")});
    if (byObjects) {
      for (const std::string& relation : relations) one.Member("relation", relation);
    } else {
      one.Environment("TAG", init);
    }
    const char* road = byObjects ? "relation objects" : "Init";
    EXPECT_EQ(writer->Save(one.Write()), cnOK) << road << ": " << writer->GetDiagnostics().Failure();
    // The seek sends accounts to owner 2 in the middle of owner 1's lines, and b, d and e must
    // still follow a. Record 3 has no account and prints once, without an item.
    EXPECT_THAT(Texts(), ElementsAre("1a 1b 1d 1e 2c 3")) << road;
  }
}

// The end of the table is not fixed when the run starts: the rows added at record 1 become records
// 4 and 5 and print after 3. The test on id keeps the function from adding more on later rows.
TEST_F(Pointer, RowsThatReportCodeAppendsPrintInTheirPlace) {
  const std::string code = report.Folder() / "twice.prg";
  WriteFile(code,
            "FUNCTION twice\nIF id = 1\nINSERT INTO log VALUES (11)\nINSERT INTO log VALUES (12)\nENDIF\n"
            "RETURN ''\nENDFUNC\n");
  library.GetRuntime().Run(
      "CREATE CURSOR log (id I)\nINSERT INTO log VALUES (1)\nINSERT INTO log VALUES (2)\n"
      "INSERT INTO log VALUES (3)\nSET PROCEDURE TO [" +
      code + "]");
  report.WithoutCursor().Detail(15, {Field("twice()"), Field("id")});
  EXPECT_THAT(LayOut(), ElementsAre("1 2 3 11 12"));
}

// Each row appends the next until the ids pass a mark, so the cursor grows as fast as the loop moves for a
// round or two. However low the bound on appended rows, the cursor may grow by as many rows as it had.
TEST_F(Pointer, CodeThatAppendsAsFastAsTheLoopMovesEndsWhenItStops) {
  const std::string code = report.Folder() / "more.prg";
  WriteFile(
      code,
      "FUNCTION more\nIF id < mark\nINSERT INTO log VALUES (log.id + 100)\nENDIF\nRETURN ''\nENDFUNC\n");
  Runtime& runtime = library.GetRuntime();
  report.WithoutCursor().Detail(15, {Field("more()"), Field("id")});
  // With mark 200 the three rows add 101 to 103, and these add 201 to 203, which add nothing. With
  // mark 100 only the first three rows add one each, which even a limit of 0 allows, as the cursor
  // had three rows. The first case reads the default limit here, before the loop overwrites it.
  const std::tuple<int, int64_t, std::string> cases[] = {
      {200, runtime.appendedRowLimit, "1 2 3 101 102 103 201 202 203"},
      {100, 0, "1 2 3 101 102 103"},
  };
  for (const auto& [mark, appendedRowLimit, expected] : cases) {
    Renew();
    runtime.appendedRowLimit = appendedRowLimit;
    runtime.Run(
        fmt::format("PUBLIC mark\nmark = {}\nCREATE CURSOR log (id I)\nINSERT INTO log VALUES (1)\n"
                    "INSERT INTO log VALUES (2)\nINSERT INTO log VALUES (3)\nSET PROCEDURE TO [{}]",
                    mark, code));
    EXPECT_THAT(LayOut(), ElementsAre(expected)) << mark;
  }
}

// Every row printed adds another, so the end stays as far away as before. The limit on appended
// rows breaks this off, and Save fails with the field and the table named instead of running on.
TEST_F(Pointer, CodeThatKeepsTheLoopFromMovingOnEndsTheRunAndIsNamed) {
  const std::string code = report.Folder() / "grow.prg";
  WriteFile(code, "FUNCTION grow\nAPPEND BLANK IN log\nRETURN ''\nENDFUNC\n");
  library.GetRuntime().appendedRowLimit = 1000;
  library.GetRuntime().Run(
      "CREATE CURSOR log (id I)\nINSERT INTO log VALUES (1)\nINSERT INTO log VALUES (2)\n"
      "SET PROCEDURE TO [" +
      code + "]");
  report.WithoutCursor().Detail(15, {Field("grow()"), Field("id")});
  EXPECT_EQ(writer->Save(report.Write()), cnERR_CREATING_FILE);
  EXPECT_EQ(writer->GetDiagnostics().Failure(),
            "field \"grow()\" moves the records of LOG, and the report does not come to an end");
}

// Records marked deleted print unless the report's code hides them, and the run then tells how many of them
// it printed: once, also when a page total makes it lay the report out twice.
TEST_F(Deleted, RecordsMarkedDeletedThatPrintAreToldOnce) {
  struct Case {
    std::string code, forCondition, whileCondition, expected;
    std::vector<std::string> told;
  };
  const auto told = [](const std::string& count) {
    return fmt::format("warning: report.frx: data.dbf: {} marked deleted {}", count,
                       count == "1 record"
                           ? "is printed; SET DELETED ON in the report's code leaves it out"
                           : "are printed; SET DELETED ON in the report's code leaves them out");
  };
  // Records 2, 4 and 5 are marked, but only those that pass FOR and WHILE are told: without id 4
  // two remain, and WHILE id < 4 reaches only record 2. With none printed there is no warning. The
  // last 1 in each text is the page total.
  const Case cases[] = {
      {"", "", "", "1 2 3 4 5 6 1", {told("3 records")}},
      {"", "id <> 4", "", "1 2 3 5 6 1", {told("2 records")}},
      {"", "", "id < 4", "1 2 3 1", {told("1 record")}},
      {"", "id = 1 OR id = 3", "", "1 3 1", {}},
      {"PROCEDURE Init\r\nSET DELETED ON\r\nENDPROC", "", "", "1 3 6 1", {}},
  };
  report.Numbered(6).MarkedDeleted({2, 4, 5}).Detail(15, {Field("id")}).PageFooter(15, {Field("_PAGETOTAL")});
  for (const Case& c : cases) {
    Renew();
    // The runtime outlives a round, so the setting is put back before the report's own Init may
    // switch it on.
    library.GetRuntime().Run("SET DELETED OFF");
    writer->cFORExpression = c.forCondition;
    writer->cWHILEExpression = c.whileCondition;
    report.Environment("TAG", c.code);
    EXPECT_THAT(LayOut(), ElementsAre(c.expected));
    EXPECT_THAT(Logged(*writer), testing::ElementsAreArray(c.told)) << c.expected;
  }
}

// A record of a related table counts when it prints beside one of the report's own, and once however many
// lines of a one-to-many relation it stands beside.
TEST_F(Deleted, RelatedTablesAreToldOfTheRecordsThatPrintFromThem) {
  WriteTable(report.Folder() / "lines.dbf", "OWNER:I ITEM:C1",
             {{1, "a"}, {2, "b"}, {2, "c"}, {3, "d"}, {4, "e"}});
  WriteTable(report.Folder() / "names.dbf", "NAME:C5", {{"one"}, {"two"}, {"three"}, {"four"}});
  MarkDeleted(report.Folder() / "lines.dbf", {3, 5});
  MarkDeleted(report.Folder() / "names.dbf", {2, 4});
  for (const char* table : {"lines", "names"})
    library.GetRuntime().Run(fmt::format("USE [{}] IN 0", report.Folder() / table));
  writer->cFORExpression = "id <> 4";
  report.Numbered(4)
      .MarkedDeleted({2})
      .Environment("TAG",
                   "PROCEDURE Init\r\nSELECT lines\r\nINDEX ON owner TAG owner\r\nSELECT data\r\n"
                   "SET RELATION TO id INTO lines, id INTO names\r\nSET SKIP TO lines\r\nENDPROC")
      .Detail(15, {Field("TRANSFORM(id) + lines.item + names.name")});
  EXPECT_THAT(LayOut(), ElementsAre("1aone 2btwo 2ctwo 3dthree"));
  const std::string leavesIt =
      " marked deleted is printed; SET DELETED ON in the report's code leaves it out";
  EXPECT_THAT(Logged(*writer), ElementsAre("warning: report.frx: data.dbf: 1 record" + leavesIt,
                                           "warning: report.frx: names.dbf: 1 record" + leavesIt,
                                           "warning: report.frx: lines.dbf: 1 record" + leavesIt));
}

// Each slot is tried on its own report of many records: a warning per record would cost the step limit each.
TEST_F(Pointer, CodeThatNeverEndsStopsTheRunTheFirstTimeAndIsNamed) {
  const std::string code = report.Folder() / "spin.prg";
  WriteFile(code, "FUNCTION spin\nDO WHILE .T.\nENDDO\nENDFUNC\n");
  Runtime& runtime = library.GetRuntime();
  // The limit turns an endless loop into an error after 1000 steps. With 40 records, carrying on
  // after the first failure would spend those steps again and again.
  runtime.stepLimit = 1000;
  runtime.Run("SET PROCEDURE TO [" + code + "]");
  const std::pair<std::string, std::function<void(ReportBuilder&)>> cases[] = {
      {"field \"spin()\"", [](ReportBuilder& one) { one.Detail(15, {Field("spin()")}); }},
      {"print-when \"spin()\"", [](ReportBuilder& one) { one.Detail(15, {Field("id").When("spin()")}); }},
      {"variable \"spin()\"", [](ReportBuilder& one) { one.Variable("v", "spin()", "0"); }},
      {"initial value \"spin()\"", [](ReportBuilder& one) { one.Variable("v", "1", "spin()"); }},
      // Read with the report, before any record.
      {"picture \"spin()\"",
       [](ReportBuilder& one) { one.Detail(15, {Image("", 9, 9).Set("PICTURE", "spin()")}); }},
      // The pages are counted first: the run waits no second time.
      {"field \"spin()\"",
       [](ReportBuilder& one) { one.Detail(15, {Field("spin()")}).PageFooter(15, {Field("_PAGETOTAL")}); }},
  };
  for (const auto& [name, fill] : cases) {
    Renew();
    ReportBuilder one;
    fill(one.Numbered(40));
    const ResultCode result = writer->Save(one.Write());
    EXPECT_EQ(result, cnERR_CREATING_FILE) << name;
    // The log must hold this one error and no warnings, naming the expression as well as the file
    // and line where the code was stopped.
    EXPECT_THAT(Logged(*writer, result),
                ElementsAre("error: report.frx: the output file cannot be written: " + name +
                            ": spin.prg, line 2 (DO WHILE .T.): the code does not come to an end (code 9)"));
  }
}

// Smithson begins with Smith but starts a group of its own, as values are compared whole. Two
// nulls count as equal, so rows 3 and 4 share an inner group with the sum 7. The last row's b is
// null as well, but the change of a closes the inner group and its sum starts again at 5.
TEST_F(Groups, NestAndCompareWholeValues) {
  report
      .Rows("A:C8 B:N1? N:N1", {{"Smith", 1, 1},
                                {"Smith", 2, 2},
                                {"Smith", Null{}, 3},
                                {"Smith", Null{}, 4},
                                {"Smithson", Null{}, 5}})
      .Group("TRIM(a)", {Field("'<' + a")}, {Field("TRIM(a) + '>'")})
      .Group("b", {Label("(")}, {Field("n").Total(cnTOTAL_SUM, cnGROUP_OFFSET + 1), Label(")")})
      .Detail(15, {});
  EXPECT_THAT(LayOut(), ElementsAre("<Smith ( 1 ) ( 2 ) ( 7 ) Smith> <Smithson ( 5 ) Smithson>"));
}

// From row 3 to row 4 b stays q, yet its group closes and opens again because a changed around it.
// Footers run from the innermost group outwards, headers the other way. NEXT 2 stops inside group
// x, and the open groups still get their footers.
TEST_F(Groups, BreakFromTheOutermostChangeInwardsAndCloseWhenTheScopeEnds) {
  report.Rows("A:C1 B:C1 C:C1", {{"x", "p", "1"}, {"x", "p", "2"}, {"x", "q", "3"}, {"y", "q", "4"}})
      .Group("a", {Field("'A' + a")}, {Field("a + '.'")})
      .Group("b", {Field("'B' + b")}, {Field("b + '.'")})
      .Group("c", {Field("'C' + c")}, {Field("c + '.'")})
      .Detail(0, {});
  const std::pair<int, std::string> cases[] = {
      {0, "Ax Bp C1 1. C2 2. p. Bq C3 3. q. x. Ay Bq C4 4. q. y."},
      {2, "Ax Bp C1 1. C2 2. p. x."},
      {3, "Ax Bp C1 1. C2 2. p. Bq C3 3. q. x."},
  };
  for (const auto& [count, expected] : cases) {
    Renew();
    writer->nScopeClauseType = count == 0 ? cnSCOPE_CLAUSE_ALL : cnSCOPE_CLAUSE_NEXT;
    writer->nScopeRecords = count;
    EXPECT_THAT(LayOut(), ElementsAre(expected)) << count;
  }
}

// The header G is printed again on page 2, but the sum goes on over the page break: 1 + 2 + 3
// gives 6. Only the change at id 4 resets it and starts a new page.
TEST_F(Groups, ARepeatedHeaderKeepsItsTotalAndStillStartsTheNextGroupOnANewPage) {
  report.Numbered(4)
      .Group("id > 3", {Label("G")}, {Field("id").Total(cnTOTAL_SUM, cnGROUP_OFFSET)},
             {{"PAGEBREAK", true}, {"NOREPEAT", true}})
      .Group("0", {}, {})
      .Detail(280, {Field("id")})
      .PageFooter(15, {Field("'f' + TRANSFORM(id)")});
  EXPECT_THAT(LayOut(), ElementsAre("G 1 2 f2", "G 3 6 f3", "G 4 4 f4"));
}

// At id 3 both groups change, and the page break asked for by the inner one is made before O, so
// that O does not stay behind alone on page 2.
TEST_F(Groups, AnInnerGroupsNewPageComesBeforeTheOuterHeader) {
  report.Numbered(3).Group("id > 2", {Label("O")}, {}).Group("id", {Label("I")}, {}, {{"PAGEBREAK", true}});
  EXPECT_THAT(LayOut(), ElementsAre("O I", "I", "O I"));
}

TEST_F(Totalling, FieldsAndVariablesOfEveryType) {
  // The page header prints before any record is counted: count and sum show 0, the rest asterisks.
  // Afterwards the null row counts as a record but adds no value, so the average is 15 / 3 and the
  // variance 8 / 3. The variable starts at 10, which raises count to 14, sum to 25 and the highest
  // to 10, but leaves average and deviation alone.
  const std::tuple<TotalType, std::string, std::string> cases[] = {
      {cnTOTAL_COUNT, "0", "4 14"},
      {cnTOTAL_SUM, "0", "15 25"},
      {cnTOTAL_AVERAGE, "****", "5.00 5.00"},
      {cnTOTAL_LOWEST, "****", "3 3"},
      {cnTOTAL_HIGHEST, "****", "7 10"},
      {cnTOTAL_STDDEV, "****", "1.63 1.63"},
      {cnTOTAL_VARIANCE, "****", "2.67 2.67"},
  };
  for (const auto& [type, before, after] : cases) {
    Renew();
    ReportBuilder one;
    one.Rows("N:N2?", {{3}, {Null{}}, {7}, {5}})
        .Variable("v", "n", "10", type)
        .PageHeader(15, {Field("n").Total(type)})
        .Summary(15, {Field("n").Total(type), Field("v")});
    ASSERT_EQ(writer->Save(one.Write()), cnOK);
    const auto& rows = writer->pages[0];
    EXPECT_EQ(rows.at(0).mSource, before);
    EXPECT_EQ(rows.at(1).mSource + " " + rows.at(2).mSource, after);
  }
}

TEST_F(Totalling, CurrencyAndDatesAddUpToo) {
  // Currency is held in ten-thousandths, so the rows are 1.25 and 2.50. Variables are worked out
  // in the order listed: twice already sees money at 3.75 and gives 7.5. The starting 0 does not
  // count as the lowest date.
  report.Rows("Y:Y D:D", {{Currency{12500}, Date{2459281}}, {Currency{25000}, Date{2459280}}})
      .Variable("first", "d", "0", cnTOTAL_LOWEST)
      .Variable("money", "y", "0", cnTOTAL_SUM)
      .Variable("twice", "money * 2", "0")
      .Summary(15, {Field("y").Total(cnTOTAL_SUM).Numeric("999.99"), Field("twice").Numeric("9.9"),
                    Field("first")});
  EXPECT_THAT(LayOut(), ElementsAre("3.75 7.5 03/06/21"));
}

// A total page count needs a first pass over the report. Were its values kept, n would not start
// at 3 on page 1. The footer's sum restarts on each page, 1 + 2 + 3 and then 4 + 5 + 6, while n
// runs on. With the offset added only two bands fit, which makes three pages in both passes.
TEST_F(Totalling, ThePageCountPassLeavesNoTraceAndCountsByTheWritersRules) {
  // Three bands fit the page exactly, but not once the printer's offset is added.
  report.Numbered(6)
      .Variable("n", "1", "0", cnTOTAL_COUNT)
      .Detail(236, {})
      .PageFooter(15, {Field("id").Total(cnTOTAL_SUM, 2), Field("n"),
                       Field("TRAN(_pageno) + '/' + TRAN(_PageTotal)")});
  EXPECT_THAT(LayOut(), ElementsAre("6 3 1/2", "15 6 2/2"));
  Renew();
  writer->rules.fitTestAddsPrinterOffset = true;
  EXPECT_THAT(LayOut(), ElementsAre("3 2 1/3", "7 4 2/3", "11 6 3/3"));
}

// The count starts from 0, then 100, then 200, so the first record of page 2 shows 101 and not
// 201. The sum restarts too: 3 and then 3 + 4 on page 2.
TEST_F(Totalling, PageTotalsStartAgainOnEachPageWithOrWithoutAPageCount) {
  // The initial value is taken while the page number is still the old one.
  for (const std::string footer : {"''", "TRANSFORM(_PAGETOTAL)"}) {
    Renew();
    ReportBuilder one;
    one.Numbered(5)
        .Variable("p", "1", "_PAGENO * 100", cnTOTAL_COUNT, 2)
        .Detail(300, {Field("p"), Field("id").Total(cnTOTAL_SUM, 2)})
        .PageFooter(15, {Field(footer)});
    ASSERT_EQ(writer->Save(one.Write()), cnOK);
    const std::string total = footer == "''" ? "" : " 3";
    std::vector<std::string> pages;
    for (const auto& rows : writer->pages) {
      std::string texts;
      for (const PreviewRow& row : rows) texts += (texts.empty() ? "" : " ") + row.mSource;
      pages.push_back(texts);
    }
    EXPECT_THAT(pages, ElementsAre("1 1 2 3" + total, "101 3 102 7" + total, "201 5" + total)) << footer;
  }
}

// The variable old existed before the report and keeps its last value, 2, after Release, while
// new, made by the report, is gone.
TEST_F(Totalling, OnlyVariablesThatTheReportMadeAreReleased) {
  Runtime& runtime = library.GetRuntime();
  runtime.DeclarePublic("old");
  report.Numbered(2).Variable("old", "id", "0").Variable("new", "id", "0");
  LayOut();
  writer->Release();
  EXPECT_EQ(runtime.Evaluate("old"), Value(2));
  EXPECT_EQ(runtime.FindVariable("new"), nullptr);
}

}  // namespace
}  // namespace norvex::test
