/*
 * Checks how a report's records become the model that the layout works on, and the program text
 * that opens its tables. The model tests write a report, load it through InitDataEnvironment and
 * look at the bands, their objects and the page measures, some without laying out anything; a few
 * go on to LayOut because the effect shows only in the printed rows. The program tests need no
 * writer: they turn environment records straight into program text and search it for fragments.
 */
#include "platform/language/runtime.h"
#include "shared/classes/norvex/engine/environment_program.h"
#include "tests/shared/classes/norvex/engine/layout_test.h"

namespace norvex::test {
namespace {

using Reading = LayoutTest;
using CommonStep = LayoutTest;

// The text of each label of the band, and its top.
std::vector<std::pair<std::string, double>> Labels(const AnyBand* band) {
  std::vector<std::pair<std::string, double>> labels;
  for (const auto& object : band->aItems) {
    // Fields and labels share one class, so the cast alone would let fields through as well.
    if (const auto* label = dynamic_cast<const AnyField*>(object.get()); label && label->IsLabel())
      labels.emplace_back(label->cLinePerObject, label->nVPosition);
  }
  return labels;
}

MATCHER_P2(LabelAt, text, top, "") {
  return arg.first == text && std::abs(arg.second - top) < 0.01;
}

// The band's lower edge counts as part of it, so a top of 20 still belongs to a header of 20. The
// label at -5 lies in the lower half of the bar above and stays with the header. At 31, one past
// the detail's 15 and its bar of 15, no band is left to take the label.
TEST_F(Reading, AnObjectBelongsToTheBandWhoseAreaHoldsItsTop) {
  // The title has no height, yet the page header's content begins one band bar below it.
  report.Title(0, {})
      .PageHeader(20, {Label("top"), Label("edge").At(0, 20), Label("bar").At(0, -5)})
      .Detail(15, {Label("detail"), Label("lost").At(0, 31)});
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  const ReportModel& model = writer->Model();
  EXPECT_THAT(Labels(model.oTitleBand.get()), IsEmpty());
  EXPECT_THAT(Labels(model.oPageHeaderBand.get()),
              ElementsAre(LabelAt("top", 0), LabelAt("edge", 20), LabelAt("bar", -5)));
  EXPECT_THAT(Labels(model.oDetailBand.get()), ElementsAre(LabelAt("detail", 0)));
}

// The boundary is 7.5 into the bar, and the middle itself goes to the band below. A label that
// changes bands is measured from its new band: -14 is 1 into the bar, so it becomes 20 + 1 = 21
// under the header, and -8 is 7 into it, so 15 + 7 = 22 under the group header. At 23 a label is 8
// into the detail's bar and no longer the detail's.
TEST_F(Reading, AnObjectInTheUpperHalfOfABarBelongsToTheBandThatTheBarIsDrawnUnder) {
  // The bar is 15 high; each label is placed from the top of the band below its bar.
  report.Title(0, {})
      .PageHeader(20, {Label("under title").At(0, -14)})
      .Group("1", {Label("under header").At(0, -14), Label("middle").At(0, -7.5), Label("low").At(0, -7)}, {})
      .Detail(15,
              {Label("under group").At(0, -8), Label("under detail").At(0, 15 + 7), Label("lost").At(0, 23)});
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  const ReportModel& model = writer->Model();
  EXPECT_THAT(Labels(model.oTitleBand.get()), ElementsAre(LabelAt("under title", 1)));
  EXPECT_THAT(Labels(model.oPageHeaderBand.get()), ElementsAre(LabelAt("under header", 21)));
  EXPECT_THAT(Labels(model.aGroupBands.at(0).header.get()),
              ElementsAre(LabelAt("middle", -7.5), LabelAt("low", -7), LabelAt("under group", 22)));
  EXPECT_THAT(Labels(model.oDetailBand.get()), ElementsAre(LabelAt("under detail", 22)));
}

// The same half-bar limit decides whether a shape spans bands. At 1 and 7 past the title the boxes
// keep their full height; at 8 the line reaches the detail and gives up the bar, 38 - 15 = 23.
TEST_F(Reading, AFrameThatEndsInTheUpperHalfOfTheBarBelowKeepsToItsBand) {
  // Ending 1, 7 and 8 into the bar below the title.
  report.Title(30, {Box(100, 31), Box(100, 37), VerticalLine(38).At(200, 0)}).Detail(20, {});
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  const ReportModel& model = writer->Model();
  const auto& items = model.oTitleBand->aItems;
  ASSERT_EQ(items.size(), 3);
  EXPECT_FALSE(items[0]->SpansBands());
  EXPECT_FALSE(items[1]->SpansBands());
  EXPECT_THAT(items[0]->nHeight, About(31));
  EXPECT_THAT(items[1]->nHeight, About(37));
  ASSERT_EQ(model.aMultyBandObject.size(), 1);
  // The list of spanning shapes points to the very object in the band's items, not to a copy, so a
  // change through one is seen through the other.
  EXPECT_EQ(model.aMultyBandObject[0].shape, items[2].get());
  EXPECT_THAT(items[2]->nHeight, About(38 - 15));
}

TEST_F(Reading, GroupFootersPairWithTheirHeadersFromTheInnermostOut) {
  report.Group("a", {Label("head a")}, {Label("foot a")})
      .Group("b", {Label("head b")}, {Label("foot b")})
      .Group("c", {Label("head c")}, {Label("foot c")})
      .Detail(15, {});
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  const auto& groups = writer->Model().aGroupBands;
  ASSERT_EQ(groups.size(), 3);
  // Level 0 is the outermost group, "a". A footer paired in the wrong order would show up as "foot
  // c" beside "head a".
  for (size_t level = 0; level < groups.size(); ++level) {
    const std::string name(1, static_cast<char>('a' + level));
    EXPECT_THAT(Labels(groups[level].header.get()), ElementsAre(LabelAt("head " + name, 0)));
    EXPECT_THAT(Labels(groups[level].footer.get()), ElementsAre(LabelAt("foot " + name, 0)));
  }
}

// Both record texts come from the first detail, and the step of 30 between them shows that the
// band left out adds nothing to the row height.
TEST_F(Reading, ASecondDetailBandIsLeftOutWithAWarningRatherThanPrintedOverTheFirst) {
  report.Numbered(2).Detail(30, {Field("'a' + TRANSFORM(id)")}).Detail(15, {Field("'b' + TRANSFORM(id)")});
  EXPECT_THAT(LayOut(), ElementsAre("a1 a2"));
  EXPECT_THAT(Logged(*writer), ElementsAre(HasSubstr("a second detail band is not printed")));
  EXPECT_THAT(Row("a2").nTop - Row("a1").nTop, About(30));
}

TEST_F(Reading, DirectiveLinesAreCutAtFiveHundredCharactersAndSplitTheirParameters) {
  // Read whole, the long line would give its link the value of everything after "note=".
  std::string filler;
  while (filler.size() < 490) filler += "ab ";
  report.Detail(
      15, {Field("id").Comment("ReportLinkParameter=nCust id * 2\r\nnote=" + filler + "HyperLink='far'")});
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  const AnyObject& field = *writer->Model().oDetailBand->aItems.at(0);
  // The parameter's name ends at the first blank, so the blanks inside "id * 2" must not produce
  // further parameters.
  ASSERT_EQ(field.aReportLinkParameters.size(), 1);
  EXPECT_EQ(field.aReportLinkParameters[0].name, "nCust");
  LayOut();
  EXPECT_EQ(Row("1").mHyperLink, "far");
}

TEST_F(Reading, TheHeadingIsCentredOnThePageAboveTheBandsBottomUnlessTheRunIsPlainOrDataOnly) {
  const std::string path = report.PageHeader(40, {Label("own")}).Detail(15, {}).Write();
  writer->cHeadingText = "  Sales of the year  ";
  ASSERT_EQ(writer->InitDataEnvironment(path), cnOK);
  const auto& items = writer->Model().oPageHeaderBand->aItems;
  // The heading is added to the page header as one more object, ahead of the report's own label.
  ASSERT_EQ(items.size(), 2);
  const auto& heading = static_cast<const AnyField&>(*items[0]);
  EXPECT_EQ(heading.cLinePerObject, "Sales of the year");
  EXPECT_EQ(heading.nAlignment, cnALIGN_CENTER);
  EXPECT_THAT(heading.nHPosition * 2 + heading.nWidth, About(writer->Page().nPageWidth));
  EXPECT_THAT(heading.nVPosition + heading.nHeight, About(40));

  // Each round sets just one of the two switches, so either must be enough to keep the heading
  // out; only the report's own label is left.
  for (const bool dataOnly : {false, true}) {
    Renew();
    writer->cHeadingText = "Sales";
    writer->lPlain = !dataOnly;
    writer->rules.dataOnly = dataOnly;
    ASSERT_EQ(writer->InitDataEnvironment(path), cnOK);
    EXPECT_EQ(writer->Model().oPageHeaderBand->aItems.size(), 1);
  }
}

TEST_F(Reading, FootersTakeTheirHeightAndABandBarOffTheUsableHeight) {
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  const double full = writer->Page().nPageHeight;
  Renew();
  report.PageFooter(30, {}).Band(cnBAND_COL_FOOTER_REPOBJ_CODE, 10);
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  // Each footer costs its height and one bar, 30 + 15 and 10 + 15, so the bands lose 70 points in
  // all.
  EXPECT_THAT(writer->Page().nPageHeight, About(full - 30 - 15 - 10 - 15));
}

// The numbers start at 0 and run on from the detail into the summary. A label takes no number, so
// the second field gets 1 and the summary begins at 2.
TEST_F(Reading, FieldsAreNumberedForTheDataAcrossBandsInReadingOrder) {
  writer->rules.dataOnly = true;
  report.Detail(15, {Field("id"), Label("not a field"), Field("id * 2").At(0, 20)})
      .Summary(15, {Field("'a'"), Field("'b'")});
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  std::vector<int> columns;
  for (const AnyBand* band : {writer->Model().oDetailBand.get(), writer->Model().oSummaryBand.get()}) {
    for (const auto& object : band->aItems) {
      if (object->nObjectType == cnREPOBJ_FIELD)
        columns.push_back(static_cast<AnyField&>(*object).nDataColumn);
      EXPECT_EQ(object->nWidth, 0) << "no geometry is read for the data";
    }
  }
  EXPECT_THAT(columns, ElementsAre(0, 1, 2, 3));
}

// Three rows end at 18 + 3 * 236 = 726, exactly where the page footer's share begins, so records 3
// to 5 fill page 1 and 6 goes to the next. The first footer already needs the total of 2.
TEST_F(CommonStep, ThePageCountStartsWhereTheRunStarts) {
  report.Numbered(6)
      .Detail(236, {Field("id")})
      .PageFooter(15, {Field("TRAN(_pageno) + '/' + TRAN(_PageTotal)")});
  writer->nScopeClauseType = cnSCOPE_CLAUSE_REST;
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  // The pointer is moved after InitDataEnvironment and before LayOut. A scope of the rest begins
  // at the current record, so finding the page count must not leave the table anywhere but at
  // record 3 when printing begins.
  library.GetRuntime().Session().Selected()->GoTo(3);
  EXPECT_THAT(LayOut(), ElementsAre("3 4 5 1/2", "6 2/2"));
}

// Title and page header are each taller than the paper, yet saving succeeds, since a run for the
// data alone places nothing on pages.
TEST_F(CommonStep, OnlyDataMakesNoBandChecks) {
  writer->rules.dataOnly = true;
  EXPECT_EQ(writer->Save(report.Title(800, {}).PageHeader(800, {}).Write()), cnOK);
}

// The program that opens a report's tables, written from the data-environment records alone.
class EnvironmentPrograms : public testing::Test {
 protected:
  static ReportRecord Environment(const std::string& properties, const std::string& code = "") {
    return {.OBJTYPE = cnREPOBJ_DE, .EXPR = properties, .TAG = code};
  }
  static ReportRecord Member(const std::string& kind, const std::string& properties) {
    return {.OBJTYPE = cnREPOBJ_DE_OBJ, .NAME = kind, .EXPR = properties};
  }

  // The path gives the folder against which relative table names are resolved; the tests expect
  // "/reports/" in the text for that reason.
  std::string Program(std::vector<ReportRecord> records) {
    return EnvironmentProgram({.records = std::move(records)}, "/reports/report.frx", runtime_)
        .Text("de.prg")
        .text;
  }

  Runtime runtime_;
};

// The default name is recognised in either case and with a number behind it, and gives way to one
// of ten characters. A name that the user chose stays as it is.
TEST_F(EnvironmentPrograms, TheDesignersNameIsReplacedAndAnyOtherKept) {
  for (const auto* name : {"Dataenvironment", "DATAENVIRONMENT1"}) {
    const std::string program = Program({Environment(fmt::format("Name = \"{}\"", name))});
    EXPECT_THAT(program, testing::Not(HasSubstr(name)));
    EXPECT_THAT(program, testing::ContainsRegex("\nName = \"[^\"]{10}\"\n"));
  }
  EXPECT_THAT(Program({Environment("Name = \"Customers\"")}), HasSubstr("\nName = \"Customers\"\n"));
}

TEST_F(EnvironmentPrograms, TablesAreOpenedBeforeTheReportsOwnInit) {
  const std::string opening = "IF THIS.AutoOpenTables\nTHIS.OpenTables()\nENDIF";
  // With no Init, one is added at the end; with one, the opening lines go in directly below its
  // header, ahead of the report's own code, even if ENDPROC is missing. A commented header does
  // not count, and Initialize is another procedure, so it gets an Init beside it. Line ends come
  // out as a single line feed.
  const std::pair<std::string, std::string> cases[] = {
      {"", "\nPROCEDURE Init\n" + opening + "\nENDPROC"},
      {"PROCEDURE Init\r\nown = 1\r\nENDPROC", "PROCEDURE Init\n" + opening + "\nown = 1\nENDPROC"},
      {"* PROCEDURE Init\r\nPROCEDURE Init\r\nown = 1",
       "* PROCEDURE Init\nPROCEDURE Init\n" + opening + "\nown = 1\n"},
      {"PROCEDURE Initialize\r\nENDPROC", "PROCEDURE Initialize\nENDPROC\nPROCEDURE Init\n" + opening},
  };
  for (const auto& [code, expected] : cases)
    EXPECT_THAT(Program({Environment("", code)}), HasSubstr(expected));
}

// A free table gets the report's folder and a table with a drive keeps its path. For one in a
// database only the database's path is resolved, "..\shop.dbc" from /reports giving /shop.dbc,
// while the source stays the bare name within it.
TEST_F(EnvironmentPrograms, ATableIsSoughtBesideTheReportUnlessItIsInADatabaseOrHasItsOwnPath) {
  const std::string program = Program({
      Environment(""),
      Member("cursor", "Alias = \"free\"\r\nCursorSource = orders.dbf"),
      Member("cursor", "Alias = \"far\"\r\nCursorSource = C:\\data\\orders.dbf"),
      Member("cursor", "Alias = \"view\"\r\nDatabase = ..\\shop.dbc\r\nCursorSource = \"recent\""),
      Member("relation", "ParentAlias = \"free\"\r\nChildAlias = \"far\""),
  });
  EXPECT_THAT(program, HasSubstr("\nCursorSource = \"/reports/orders.dbf\"\n"));
  // The dots in the pattern stand for the separators, so either kind of slash is accepted.
  EXPECT_THAT(program, testing::ContainsRegex("\nCursorSource = \"C:.data.orders.dbf\"\n"));
  EXPECT_THAT(program, HasSubstr("\nCursorSource = \"recent\"\nDataBase = \"/shop.dbc\"\n"));
  // The three cursors and the relation must come as four lines in a row, and the next check holds
  // the cursors to the order of their records.
  EXPECT_THAT(program, testing::ContainsRegex("(ADD OBJECT [^\n]+ AS [^\n]+\n){4}"));
  EXPECT_LT(program.find("\"free\""), program.find("\"view\""));
}

}  // namespace
}  // namespace norvex::test
