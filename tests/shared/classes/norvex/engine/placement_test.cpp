/*
 * Lays out small reports and checks which texts and shapes land on which page, in what order and
 * at what point. Each test describes its bands on the builder, may change the writer's rules or
 * the printer, runs the layout and compares one string of texts a page, then looks up single rows
 * for their positions. The report keeps its bands over Renew, so a test that lays out again either
 * adds to the same report or builds a new one for each case. Unless a test changes the printer or
 * the margins, content starts 18 points down a paper of 612 by 792, and a band bar takes 15.
 */
#include "tests/shared/classes/norvex/engine/layout_test.h"

namespace norvex::test {
namespace {

using Pages = LayoutTest;
using Columns = LayoutTest;
using Spanning = LayoutTest;
using BandBars = LayoutTest;

// The letter tells a header from a footer and the number is the record that was current when the
// text was evaluated, so "h6" is a header that saw record 6.
const Record kHeader = Field("'h' + TRANSFORM(id)");
const Record kFooter = Field("'f' + TRANSFORM(id)");

// The filter leaves 2, 4, 6 and 8. Two details end at 18 + 15 + 680 = 713 and a third does not
// fit, nor does the summary of 100 after record 8. The summary's page has no next record to show,
// so its header falls back to the last one.
TEST_F(Pages, FootersShowTheLastPrintedRecordAndHeadersTheNext) {
  report.Numbered(9)
      .PageHeader(15, {kHeader})
      .Detail(340, {Field("id")})
      .PageFooter(15, {kFooter})
      .Summary(100, {Label("S")});
  writer->cFORExpression = "id % 2 = 0";
  EXPECT_THAT(LayOut(), ElementsAre("h2 2 4 f4", "h6 6 8 f8", "h8 S f8"));
  // The footer starts above the printable end, 792 - 18 = 774, by its own 15 and two bars of 15.
  EXPECT_THAT(Row("f4").nTop, About(729));
}

// The empty group header still takes 15, so the detail ends at 18 + 15 + 690 = 723, within the 726
// that the page footer leaves, and the group footer goes over to the next page. By then the table
// has moved on to record 2, but the page must still show "f1".
TEST_F(Pages, APageWithOnlyTheEndOfAGroupDoesNotShowTheNextGroupInItsFooter) {
  report.Numbered(2)
      .Group("id", {}, {Label("G")}, {{"PAGEBREAK", true}})
      .Detail(690, {})
      .PageFooter(15, {kFooter});
  EXPECT_THAT(LayOut(), ElementsAre("f1", "G f1", "f2", "G f2"));
}

// The header and two details end at 18 + 15 + 690 = 723, so the group footer of 15 passes 726 and
// moves on alone. No further detail of the group follows it, so "G" must not come back above "e2".
TEST_F(Pages, AGroupFooterThatDoesNotFitRepeatsNoHeader) {
  report.Numbered(2)
      .Group("1", {Label("G")}, {Field("'e' + TRANSFORM(id)")}, {{"NOREPEAT", true}})
      .Detail(345, {Field("id")})
      .PageFooter(15, {kFooter});
  EXPECT_THAT(LayOut(), ElementsAre("G 1 2 f2", "e2 f2"));
}

// The page header does not fit below the title and opens page 2. A detail of 700 fits neither
// below that header nor on an empty page with it, so it is placed where it stands; moving it on
// again would never end.
TEST_F(Pages, ABandThatFitsNoPageIsPlacedOnceAtTheTopOfOne) {
  report.Numbered(2).Title(400, {Label("T")}).PageHeader(400, {Label("H")}).Detail(700, {Field("id")});
  EXPECT_THAT(LayOut(), ElementsAre("T", "H 1", "H 2"));
}

TEST_F(Pages, ABandThatFillsThePageExactlyFits) {
  // A report on the whole page starts at the paper's edge and loses the printer's offset of 18 at the bottom.
  const std::tuple<bool, double, size_t> cases[] = {
      {false, 369, 1}, {false, 369.01, 2}, {true, 387, 1}, {true, 387.01, 2}};
  // Two rows of 369 from a top of 18 end at exactly 756, the usable height; on the whole page two
  // rows of 387 from 0 end at 774. A hundredth of a point more for each row sends the second to
  // another page.
  for (const auto& [isWholePage, height, pages] : cases) {
    Renew();
    ReportBuilder one;
    one.Numbered(2).Header("TOP", isWholePage).Detail(height, {Field("id")});
    ASSERT_EQ(writer->Save(one.Write()), cnOK);
    EXPECT_EQ(writer->pages.size(), pages) << height;
  }
}

TEST_F(Pages, AnObjectBelowThePageEndGoesOnWithTheRestOfItsBand) {
  report.PageHeader(20, {kHeader})
      .Detail(700, {Label("D"), Label("below").At(0, 689)})
      .PageFooter(15, {kFooter});
  EXPECT_THAT(LayOut(), ElementsAre("h1 D f1", "h1 below f1"));
  // The detail starts at 38, so the label would stand at 38 + 689 = 727, one point past the page
  // end at 726. It keeps that one point below the repeated header.
  EXPECT_THAT(Row("below", 2).nTop, About(18 + 20 + 1));
}

// Title and header end at 18 + 670 + 20 = 708, and a detail of 30 would pass 726. The first page
// closes without a record, so its footer shows the current one, and record 1 must neither be
// skipped nor printed twice.
TEST_F(Pages, ADetailThatDoesNotFitAfterTheFirstHeadersKeepsTheFirstRecord) {
  report.Numbered(2).Title(670, {Label("T")}).PageHeader(20, {kHeader}).Detail(30, {Field("id")});
  report.PageFooter(15, {kFooter});
  EXPECT_THAT(LayOut(), ElementsAre("T h1 f1", "h1 1 2 f2"));
}

TEST_F(Pages, TheRestOfAHeaderTextThatRunsOffThePageIsDropped) {
  report.Rows("NOTES:M", {{Words(200)}, {Words(200)}, {Words(200)}})
      .PageHeader(700, {Field("notes").Stretch().At(0, 690).Size(100, 12)})
      .Detail(30, {Field("'d'")})
      .PageFooter(0, {});
  const auto pages = LayOut();
  ASSERT_EQ(pages.size(), 3);
  EXPECT_THAT(pages[0], testing::StartsWith("w1 w2"));
  EXPECT_THAT(pages[0], testing::EndsWith(" d"));
  // All three records hold the same words, so the pages can be compared with each other. Two rows
  // a page, the cut text and the "d", show that the rest of the header text neither went on to the
  // next page nor took a row of its own.
  for (size_t page = 1; page <= 3; ++page) {
    EXPECT_EQ(writer->pages[page - 1].size(), 2) << page;
    EXPECT_EQ(pages[page - 1], pages[0]) << page;
  }
}

// The title's page gets neither header nor footer. The summary's page gets the header, but the
// footer only when EJECTAFTER is set as well.
TEST_F(Pages, TitleAndSummaryOnPagesOfTheirOwn) {
  report.Title(15, {Label("T")}, {{"PAGEBREAK", true}}).PageHeader(15, {kHeader}).PageFooter(15, {kFooter});
  report.Summary(15, {Label("S")}, {{"PAGEBREAK", true}});
  EXPECT_THAT(LayOut(), ElementsAre("T", "h1 f1", "h1 S"));
  Renew();
  report.Summary(0, {}, {{"PAGEBREAK", true}, {"EJECTAFTER", true}});
  EXPECT_THAT(LayOut(), ElementsAre("T", "h1 f1", "h1 S f1"));
}

TEST_F(Pages, HeadingPlainAndSummaryRuns) {
  report.Numbered(2)
      .PageHeader(40, {kHeader})
      .Detail(15, {Field("id")})
      .Summary(15, {Field("id").Total(cnTOTAL_SUM)});
  writer->cHeadingText = " Heading ";
  EXPECT_THAT(LayOut(), ElementsAre("Heading h1 1 2 3"));
  // The blanks around the heading are trimmed, its middle is at 612 / 2 = 306 and its bottom at 18
  // + 40 = 58, the end of the page header.
  const PreviewRow heading = Row("Heading");
  EXPECT_THAT(heading.nLeft + heading.nWidth / 2, About(306));
  EXPECT_THAT(heading.nTop + heading.nHeight, About(58));

  Renew();
  writer->cHeadingText = "Heading";
  writer->lPlain = writer->lSummary = true;
  EXPECT_THAT(LayOut(), ElementsAre("3"));
  // The plain run drops the header's texts but keeps its 40 points, and the suppressed details
  // take no room, so the total stands at 18 + 40.
  EXPECT_THAT(Row("3").nTop, About(58));
}

TEST_F(Pages, EntryAndExitExpressionsSurroundTheirBand) {
  int calls = 0;
  library.GetRuntime().DefineFunction("Tick", [&](auto) { return ++calls; });
  report.Numbered(2).Detail(15, {Field("Tick()")}, {{"TAG", "Tick()"}, {"TAG2", "Tick()"}});
  // Each record ticks three times: on entry, for the field and on exit. Record 1 uses 1, 2 and 3,
  // record 2 uses 4, 5 and 6, and the field shows the middle one. An extra evaluation anywhere
  // would shift these numbers.
  EXPECT_THAT(LayOut(), ElementsAre("2 5"));
}

// The offset of 100 at the top comes on top of a margin of 999 ten-thousandths of an inch, about
// 7.2 points. The text stands 25 down in a footer of 40, so a page end reckoned too high up would
// cut it off the page.
TEST_F(Pages, AWideTopMarginDoesNotCostThePageFooter) {
  report.Header("TOPMARGIN", 999).Header("BOTMARGIN", 999).PageFooter(40, {kFooter.At(0, 25)});
  desktop.printer = PrinterMetrics{850, 1100, 25, 100, 900};
  EXPECT_THAT(LayOut(), ElementsAre("f1"));
}

// Under a printer whose top offset is less than a band bar, the page footer starts above the end of the
// usable height. The writers differ in where a page starts, whether the fit test adds the offset and whether
// the footers start below the top margin; the pixel rules stand for the writers on the screen's scale.
TEST_F(Pages, NoDetailRunsIntoThePageFooterWhateverThePrintersTopOffset) {
  using enum LayoutRules::PageTop;
  const std::pair<std::string_view, LayoutRules> writers[] = {
      {"points from the top margin", {}},
      {"points below the printer's offset",
       {.pageTop = kLessPrinterOffsetButNotNegative,
        .fitTestAddsPrinterOffset = true,
        .footersAddTopMargin = false}},
      {"pixels", {.unitsPerInch = cnPIXELS_PER_INCH, .fitTestAddsPrinterOffset = true}},
      {"pixels of the printable area",
       {.unitsPerInch = cnPIXELS_PER_INCH,
        .footersAddPrinterOffset = true,
        .pageTop = kLessPrinterOffset,
        .fitTestAddsPrinterOffset = true}},
  };
  // Rows of 1 point fill a page to within a point of where the bands must end.
  report.Numbered(400)
      .PageHeader(600, {kHeader})
      .Detail(1, {Field("TRANSFORM(id)").Size(200, 1)})
      .PageFooter(15, {Field("'f' + TRANSFORM(_PAGETOTAL)").Size(200, 15)});
  // Two offsets are less than the band bar of 15 and one is more, so both sides of that boundary
  // are run.
  for (const int offset : {9, 12, 18}) {
    for (const bool isWholePage : {false, true}) {
      for (const auto& [name, rules] : writers) {
        Renew();
        writer->rules = rules;
        desktop.printer = PrinterMetrics{612, 792, 18, offset, 792 - 2 * offset};
        report.Header("TOP", isWholePage);
        const auto pages = LayOut();
        const std::string run = fmt::format("{}, offset {}, whole page {}", name, offset, isWholePage);
        // More than two pages are needed so that full pages, and not just the last one, are
        // compared with their footers.
        ASSERT_GT(pages.size(), 2) << run;
        for (size_t page = 1; page <= pages.size(); ++page) {
          const PreviewRow& footer = Row("f", page);
          EXPECT_EQ(footer.mSource, fmt::format("f{}", pages.size())) << run;
          for (const PreviewRow& row : writer->pages[page - 1]) {
            // The footer is told apart by its address, which works because Row refers to the
            // element in the writer's pages; with a copy, the footer would be checked against its
            // own top and fail.
            if (row.mSource.front() == 'h' || &row == &footer) continue;
            EXPECT_LE(row.nTop + row.nHeight, footer.nTop + 0.01) << run << ", page " << page;
          }
        }
      }
    }
  }
}

TEST_F(Pages, PaperComesFromThePrinterLines) {
  // A4 turned on its side is 11.69 by 8.268 inches, times 72. The custom size counts 250 units to
  // the inch: 2000 / 250 * 72 = 576 long and 1000 / 250 * 72 = 288 wide. Lines may end in a
  // carriage return alone.
  const std::tuple<std::string, double, double> cases[] = {
      {"ORIENTATION=1\r\nPAPERSIZE=9", 841.68, 595.296},
      {"PAPERSIZE=256\rPAPERLENGTH=2000\rPAPERWIDTH=1000", 288, 576},
      {"PaperSize=24", 612, 792},
  };
  for (const auto& [lines, width, length] : cases) {
    ASSERT_EQ(writer->InitDataEnvironment(report.Header("EXPR", lines).Write()), cnOK);
    EXPECT_THAT(writer->Page().nPhysicalPaperWidth, About(width));
    EXPECT_THAT(writer->Page().nPhysicalPaperLength, About(length));
  }
}

// The unknown band takes up its 50 points when objects are matched to bands, so its label goes
// with it rather than into the detail. Each such band is logged, even one without height.
TEST_F(Pages, ABandOfAnUnknownKindKeepsItsArea) {
  report.Band(9, 50, {Label("never")}).Band(10, 0).Detail(15, {Label("D")});
  EXPECT_THAT(LayOut(), ElementsAre("D"));
  EXPECT_THAT(Logged(*writer), ElementsAre(HasSubstr("band of kind 9"), HasSubstr("band of kind 10")));
}

TEST_F(Pages, MarginsAndColumnsOfTheWholePageAndOfThePrintableArea) {
  // Margins are in ten-thousandths of an inch: 2500 is 18 points and 900 is 6.48, each added to
  // the printer's offset of 18. A width of -1 gives a column all the room between the margins, 612
  // - 36 - 18 = 558, so two columns make a page width of 1116, wider than the paper.
  report.Header("HPOS", 2500).Header("TOPMARGIN", 900).Columns(2, 0).Header("WIDTH", -1);
  ASSERT_EQ(writer->InitDataEnvironment(report.Write()), cnOK);
  const PageMetrics& page = writer->Page();
  EXPECT_THAT(double{page.nLeftMargin}, About(36));
  EXPECT_THAT(double{page.nRightMargin}, About(18));
  EXPECT_THAT(page.nTopMargin, About(24.48));
  EXPECT_THAT(page.nPageHeight, About(792 - 24.48 - 18));
  EXPECT_THAT(page.nColumnWidth, About(558));
  EXPECT_THAT(page.nPageWidth, About(1116));

  Renew();
  // From the paper's edge the printer's offset is no longer part of the margins: 18 and 6.48
  // remain, and the column grows to 612 - 18 = 594. The offset is still kept in the physical paper
  // margins.
  ASSERT_EQ(writer->InitDataEnvironment(report.Header("TOP", true).Write()), cnOK);
  EXPECT_THAT(double{writer->Page().nLeftMargin}, About(18));
  EXPECT_THAT(double{writer->Page().nRightMargin}, About(0));
  EXPECT_THAT(writer->Page().nTopMargin, About(6.48));
  EXPECT_THAT(writer->Page().nPhysicalTopMargin, About(0));
  EXPECT_THAT(writer->Page().nPhysicalPaperTopMargin, About(18));
  EXPECT_THAT(writer->Page().nPhysicalPaperLeftMargin, About(18));
  EXPECT_THAT(writer->Page().nColumnWidth, About(594));
}

// The page header stands once above both columns, so the second column starts at 18 + 20 + 15 =
// 53, below its own header, and 250 further right. Only a full second column starts a new page.
TEST_F(Columns, FromTopToBottom) {
  report.Numbered(5).Columns(2, 250).PageHeader(20, {}).Detail(300, {Field("id")});
  report.Band(cnBAND_COL_HEADER_REPOBJ_CODE, 15, {kHeader})
      .Band(cnBAND_COL_FOOTER_REPOBJ_CODE, 15, {kFooter});
  EXPECT_THAT(LayOut(), ElementsAre("h1 1 2 f2 h3 3 4 f4", "h5 5 f5"));
  EXPECT_THAT(Row("3").nLeft, About(268));
  EXPECT_THAT(Row("3").nTop, About(53));
  EXPECT_THAT(Row("5", 2).nLeft, About(18));
}

// The headers of all columns come before the first row, since the rows run across. Records 4 to 6
// start one detail lower, at 33 + 300, and a third row would not fit.
TEST_F(Columns, FromLeftToRight) {
  report.Numbered(7).Columns(3, 100, true).Band(cnBAND_COL_HEADER_REPOBJ_CODE, 15, {Label("C")});
  report.Detail(300, {Field("id")});
  EXPECT_THAT(LayOut(), ElementsAre("C C C 1 2 3 4 5 6", "C C C 7"));
  EXPECT_THAT(Row("3").nTop, About(33));
  EXPECT_THAT(Row("3").nLeft, About(218));
  EXPECT_THAT(Row("4").nTop, About(333));
  EXPECT_THAT(Row("7", 2).nLeft, About(18));
}

// Records 1 and 2 leave the third column empty, yet the group footer must go below them, at 18 +
// 15 + 100 = 133, and back to the left edge. The summary's 168 is that edge plus the label's own
// 150.
TEST_F(Columns, OtherBandsStartBelowAnUnfinishedRowAndInItsFirstColumn) {
  report.Numbered(5).Columns(3, 100, true).Group("id > 2", {kHeader}, {kFooter}).Detail(100, {Field("id")});
  report.Summary(15, {Label("S").At(150, 0)});
  EXPECT_THAT(LayOut(), ElementsAre("h1 1 2 f2 h3 3 4 5 f5 S"));
  const std::tuple<std::string, double, double> places[] = {{"h1", 18, 18}, {"f2", 18, 133}, {"h3", 18, 148},
                                                            {"3", 18, 163}, {"f5", 18, 263}, {"S", 168, 278}};
  for (const auto& [text, left, top] : places) {
    EXPECT_THAT(Row(text).nLeft, About(left)) << text;
    EXPECT_THAT(Row(text).nTop, About(top)) << text;
  }
}

// A label and a field with repeated values off come back at the top of every column, whichever way the
// columns fill. The rest of a text that runs on into the next column is no whole band: the band after it is.
TEST_F(Columns, RepeatedValuesComeBackInTheFirstWholeBandOfEachColumn) {
  const auto once = [](const Record& object) { return object.Set("SUPALWAYS", false); };
  const std::vector<Record> detail = {once(Label("L")), once(Field("'same'")).At(20, 0),
                                      Field("id").At(60, 0)};
  // Two rows of 300 fit a column. Downwards, the label returns with records 1, 3, 5 and 7; across,
  // the first row holds the top band of all three columns, so 1, 2 and 3 show it and 4 to 6 do
  // not.
  const std::tuple<int, bool, std::vector<std::string>> cases[] = {
      {2, false, {"L same 1 2 L same 3 4", "L same 5 6 L same 7"}},
      {3, true, {"L same 1 L same 2 L same 3 4 5 6", "L same 7"}},
  };
  for (const auto& [columns, leftToRight, expected] : cases) {
    Renew();
    ReportBuilder one;
    one.Numbered(7).Columns(columns, 100, leftToRight).Detail(300, detail);
    ASSERT_EQ(writer->Save(one.Write()), cnOK);
    EXPECT_THAT(Texts(), testing::ElementsAreArray(expected)) << columns;
  }
  Renew();
  report.Numbered(3).Columns(2, 100);
  // Record 1 runs over into the second column. Its rest must not count as that column's first
  // band, or record 2 would lose its label; record 3 then goes without one.
  report.Detail(15,
                {once(Label("L")),
                 Field("IIF(id = 1, REPLICATE('w ', 800), TRANSFORM(id))").Stretch().Size(80, 12).At(20, 0)});
  const std::vector<std::string> texts = LayOut();
  ASSERT_THAT(texts, testing::SizeIs(1));
  EXPECT_THAT(texts[0], testing::StartsWith("L w w"));
  EXPECT_THAT(texts[0], testing::EndsWith("w L 2 3"));
  EXPECT_THAT(Row("w").nLeft, About(18 + 20));
  EXPECT_THAT(Row("2").nLeft, About(18 + 100 + 20));
}

// The page breaks leave the second column unused, and the footer of the first must still be
// printed before the page is closed. The summary's page has no column bands.
TEST_F(Columns, KeepTheirHeaderAndFooterWhenAGroupOrTheSummaryStartsANewPage) {
  report.Numbered(2).Columns(2, 250).Group("id", {}, {}, {{"PAGEBREAK", true}}).Detail(15, {Field("id")});
  report.Band(cnBAND_COL_HEADER_REPOBJ_CODE, 15, {kHeader})
      .Band(cnBAND_COL_FOOTER_REPOBJ_CODE, 15, {kFooter});
  report.Summary(15, {Label("S")}, {{"PAGEBREAK", true}});
  EXPECT_THAT(LayOut(), ElementsAre("h1 1 f1", "h2 2 f2", "S"));
}

TEST_F(Columns, TheirFooterEndsWhereThePageFooterStartsByEitherRule) {
  report.Columns(2, 250).Band(cnBAND_COL_FOOTER_REPOBJ_CODE, 15, {Label("C")}).PageFooter(15, {kFooter});
  for (const bool addsMargin : {true, false}) {
    Renew();
    writer->rules.footersAddTopMargin = addsMargin;
    LayOut();
    EXPECT_THAT(Row("f1").nTop, About(Row("C").nTop + 15));
  }
}

// The height of 460 is the header's last 20, a bar, the detail, a bar and 10 of the footer. The
// page footer is fixed at 724, well below the single detail, so the frame must be drawn to 734
// rather than to its designed height.
TEST_F(Spanning, AFrameFromPageHeaderToPageFooterIsOnEveryPageEvenOfAPlainRun) {
  const Record box = Box(100, 20 + 15 + 400 + 15 + 10).At(0, 10);
  report.Numbered(2).PageHeader(30, {box, box.Stretch()}).Detail(400, {}).PageFooter(20, {});
  for (const bool isPlain : {false, true}) {
    Renew();
    writer->lPlain = isPlain;
    ASSERT_EQ(LayOut().size(), 2);
    ASSERT_EQ(Shapes(2).size(), 2);
    for (const PreviewRow& frame : Shapes(2)) {
      EXPECT_THAT(frame.nTop, About(28));
      EXPECT_THAT(frame.nTop + frame.nHeight, About(724 + 10));  // 10 into the footer
    }
  }
}

TEST_F(Spanning, ABoxFromTitleToSummaryComesInPieces) {
  report.Numbered(3).Title(30, {Box(100, 20 + 15 + 400 + 15 + 10).At(0, 10)}).Detail(400, {}).Summary(20, {});
  writer->rules.drawsSpanningBoxesInPieces = true;
  ASSERT_EQ(LayOut().size(), 3);
  // A piece lacks the edge at which the box goes on. The first two reach the printable end, 28 +
  // 746 = 18 + 756 = 774; the last ends 10 into the summary, which starts at 18 + 400, so it is
  // 410 high.
  const std::tuple<BorderSite, double, double> pieces[] = {
      {BorderSite::kNoBottom, 28, 746}, {BorderSite::kSidesOnly, 18, 756}, {BorderSite::kNoTop, 18, 410}};
  for (size_t page = 1; const auto& [site, top, height] : pieces) {
    const PreviewRow piece = Shapes(page++).at(0);
    EXPECT_EQ(piece.nBorderSite, site);
    EXPECT_THAT(piece.nTop, About(top));
    EXPECT_THAT(piece.nHeight, About(height));
  }
}

// The title's page holds no text but must still carry the first piece, down to the page end,
// although the box's next band comes only on page 2.
TEST_F(Spanning, ABoxFromATitleOnAPageOfItsOwnToTheSummary) {
  report.Numbered(3)
      .Title(30, {Box(100, 20 + 15 + 400 + 15 + 10).At(0, 10)}, {{"PAGEBREAK", true}})
      .Detail(400, {Field("id")})
      .Summary(20, {});
  EXPECT_THAT(LayOut(), ElementsAre("", "1", "2", "3"));
  const std::pair<double, double> pieces[] = {{28, 746}, {18, 756}, {18, 756}, {18, 410}};
  for (size_t page = 1; const auto& [top, height] : pieces) {
    ASSERT_EQ(Shapes(page).size(), 1) << page;
    EXPECT_THAT(Shapes(page).at(0).nTop, About(top)) << page;
    // The page number moves on only here, because the checks above need the same page.
    EXPECT_THAT(Shapes(page++).at(0).nHeight, About(height));
  }
}

// The line is drawn 65 long over two group headers, two bars and 5 of the detail. Bars are not
// printed, so 65 - 30 = 35 remain, and the detail starts at 18 + 15 + 15 = 48 because empty
// headers keep their height.
TEST_F(Spanning, AShapeLosesEveryBandBarThatItCrosses) {
  report.Group("1", {VerticalLine(15 + 15 + 15 + 15 + 5)}, {}).Group("2", {}, {}).Detail(20, {Label("D")});
  LayOut();
  EXPECT_THAT(Shapes().at(0).nHeight, About(35));
  EXPECT_THAT(Row("D").nTop, About(48));
}

// The designer's rules one pixel under a page header, under each row and under a group's totals, and a
// title's banner box one pixel taller than the title, with the title's text drawn over it.
TEST_F(BandBars, WhatIsDrawnInTheTopOfABarPrintsUnderTheBandAbove) {
  constexpr double kPixel = 0.75;
  const Record rule = HorizontalLine(300);
  report.Rows("NAME:C10 KIND:C1", {{"ash", "a"}, {"elm", "a"}, {"oak", "b"}})
      .Title(30, {Box(500, 30 + kPixel).Fill(200, 200, 200), Label("Title")})
      .PageHeader(20, {Label("Names"), rule.At(0, 20 + kPixel)})
      .Group("kind", {Field("kind")}, {Label("Total"), rule.At(0, 15 + kPixel)})
      .Detail(15, {Field("name"), rule.At(0, 15 + kPixel)});
  EXPECT_THAT(LayOut(), ElementsAre("Title Names a ash elm Total b oak Total"));
  const auto& rows = writer->pages.at(0);
  ASSERT_EQ(rows.at(0).nObjectType, cnREPOBJ_BOX);
  EXPECT_THAT(rows.at(0).nTop, About(18));
  EXPECT_THAT(rows.at(0).nHeight, About(30 + kPixel));
  EXPECT_EQ(rows.at(1).mSource, "Title");
  EXPECT_THAT(Row("elm").nTop, About(Row("ash").nTop + 15));

  // Each rule keeps its distance from the top of its band, and is drawn after the text above it.
  std::vector<std::pair<std::string, double>> underlined;
  // Holds the latest text while the rows are walked in drawing order, so a rule is paired with the
  // text drawn before it. A rule drawn ahead of its text would show up here under the wrong name.
  const PreviewRow* text = nullptr;
  for (const PreviewRow& row : rows) {
    if (row.IsText()) text = &row;
    if (row.nObjectType == cnREPOBJ_LINE) underlined.emplace_back(text->mSource, row.nTop - text->nTop);
  }
  const auto under = [](const char* text, double distance) { return testing::Pair(text, About(distance)); };
  EXPECT_THAT(underlined, ElementsAre(under("Names", 20 + kPixel), under("ash", 15 + kPixel),
                                      under("elm", 15 + kPixel), under("Total", 15 + kPixel),
                                      under("oak", 15 + kPixel), under("Total", 15 + kPixel)));
}

// Nor does it make its band taller, nor go on to the next page when the band ends at the page end.
TEST_F(BandBars, ARuleUnderARowLeavesTheRowsWhereTheyWere) {
  // The two rows fill the page to 756 exactly, so the second rule lies at 756.75, past the end,
  // and must still stay on page 1.
  report.Numbered(2).Detail(369, {Field("id"), HorizontalLine(300).At(0, 369 + 0.75)});
  EXPECT_THAT(LayOut(), ElementsAre("1 2"));
  EXPECT_THAT(Row("2").nTop, About(18 + 369));
  ASSERT_EQ(Shapes().size(), 2);
  EXPECT_THAT(Shapes().at(1).nTop, About(18 + 369 + 369 + 0.75));
}

TEST_F(BandBars, ARuleUnderATextThatGoesOnOverThePageEndIsDrawnUnderItsEnd) {
  report.Rows("NOTES:M", {{Words(1000)}, {"next"}})
      .Detail(15, {Field("notes").Stretch(), HorizontalLine(300).Float().At(0, 15 + 0.75)});
  ASSERT_EQ(LayOut().size(), 2);
  EXPECT_THAT(Shapes(1), IsEmpty());
  const PreviewRow& end = Row("w", 2);
  const PreviewRow& next = Row("next", 2);
  // The text is 12 high in a band of 15, so 3 points stay free below its last line before the next
  // band starts. The floating rule moves down with the text and lands 0.75 into that next band.
  EXPECT_THAT(next.nTop, About(end.nTop + end.nHeight + 15 - 12));
  ASSERT_EQ(Shapes(2).size(), 2);
  EXPECT_THAT(Shapes(2).at(0).nTop, About(next.nTop + 0.75));
}

}  // namespace
}  // namespace norvex::test
