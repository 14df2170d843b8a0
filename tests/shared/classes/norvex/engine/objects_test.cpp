/*
 * Lays out small reports built by ReportBuilder and checks what the RecordingWriter kept: texts,
 * positions, shapes, pictures and log lines. The four aliases give the one fixture LayoutTest
 * separate suite names, so they share its set-up. A test describes its report first, then saves it
 * through LayOut or writer->Save, and reads the writer's pages after that. Tests that lay out
 * several reports in a loop call Renew and take a fresh ReportBuilder in each round, so that pages
 * and warnings of one round do not mix with the next. Expected positions are mostly sums of the
 * band's top, the designed offset and the measured growth of a text.
 */
#include "platform/fonts/font_library.h"
#include "platform/pictures/picture_file.h"
#include "shared/classes/norvex/engine/text_layout.h"
#include "tests/shared/classes/norvex/engine/layout_test.h"

namespace norvex::test {
namespace {

using Text = LayoutTest;
using Stretch = LayoutTest;
using PrintRules = LayoutTest;
using Pictures = LayoutTest;

// The fonts of this host, less one family.
class FontsWithout : public HostFonts {
 public:
  // The family is kept as a view, so the characters behind it must outlive this object. The caller
  // below passes a string literal, which does.
  explicit FontsWithout(std::string_view family) : family_(family) {}

  // A null face stands for a family that is not installed. The comparison is exact, letter case
  // included. The qualified call reaches the base class directly; an unqualified one would come
  // back here without end.
  const Face* FindFamily(std::string_view family, FontStyle style) override {
    return family == family_ ? nullptr : HostFonts::FindFamily(family, style);
  }

 private:
  std::string_view family_;
};

// The words of all pages that begin with this letter.
std::string WordsOf(const std::vector<std::string>& pages, char letter = 'w') {
  std::vector<std::string> words;
  for (const std::string& page : pages) {
    // A wrapped text holds line feeds between its words. Without this step the last word of one
    // line and the first of the next would count as one word.
    const std::string line = ReplaceAll(page, "\n", " ");
    for (const auto word : Split(line, ' ')) {
      if (word.starts_with(letter)) words.emplace_back(word);
    }
  }
  // Comparing the joined words with Words(n) shows a lost, doubled or swapped word at once. A word
  // broken in two fails as well, because its tail does not begin with the letter.
  return fmt::format("{}", fmt::join(words, " "));
}

// Wrapping happens at blanks, and a word longer than the line is broken: 13 digits give a line of
// 10 and a rest of 3, which the next word then joins. The four words of six letters need four
// lines, as two of them with a blank make 13 characters, so the fourth falls away.
TEST_F(Text, WrapsAndIsCutToTheFieldsHeight) {
  // Ten-point Courier New is 6 points to the character, and the field 10 characters wide and 3 lines high.
  const std::pair<std::string, std::string> cases[] = {
      {"'one two three'", "one two\nthree"},
      {"'0123456789'", "0123456789"},
      {"'a 0123456789012 b'", "a\n0123456789\n012 b"},
      {"'a' + CHR(13) + CHR(10) + 'b' + CHR(10)", "a\nb"},
      {"'first one ' + CHR(13) + CHR(13) + 'second one'", "first one \n\nsecond one"},
      {"'aaaaaa bbbbbb cccccc dddddd'", "aaaaaa\nbbbbbb\ncccccc"},
      {"'Съешь же ещё этих'", "Съешь же\nещё этих"},
  };
  for (const auto& [expression, expected] : cases) {
    Renew();
    ReportBuilder one;
    // The field is 0.02 wider than ten characters of 6 points, so that rounding in the measurement
    // cannot push the tenth one out. The code page is set for the Cyrillic case.
    one.CodePage(1251).Detail(50, {Field(expression).Font("Courier New", 10).Size(60.02, 37)});
    ASSERT_EQ(writer->Save(one.Write()), cnOK);
    EXPECT_EQ(writer->pages[0].at(0).mSource, expected);
  }
}

// The last case is the exception to trimming: the blank before a CHR(13) belongs to the text and
// stays under both rules. The blanks after a line that was wrapped go when trimsWrappedLines is
// set.
TEST_F(Text, ABlankAtALinesEndTakesNoRoom) {
  // Ten characters of ten-point Courier New fill the field; what follows a word that fits is no reason to
  // move it, and padding stays behind the line it follows instead of starting the next one.
  struct Case {
    std::string expression, trimmed, kept;
  };
  const Case cases[] = {
      {"'abcd 01234 x'", "abcd 01234\nx", "abcd 01234 \nx"},
      {"'ab' + SPACE(10) + 'x'", "ab\nx", "ab          \nx"},
      {"'0123456789 x'", "0123456789\nx", "0123456789 \nx"},
      {"'ab 0123456 cd 0123456'", "ab 0123456\ncd 0123456", "ab 0123456 \ncd 0123456"},
      {"'abc 012345 ' + CHR(13) + 'b'", "abc 012345 \nb", "abc 012345 \nb"},
  };
  for (const bool trims : {true, false}) {
    for (const auto& [expression, trimmed, kept] : cases) {
      Renew();
      // The rule is set on the new writer before Save, since Renew has just put the default rules
      // back.
      writer->rules.trimsWrappedLines = trims;
      ReportBuilder one;
      one.Detail(50, {Field(expression).Font("Courier New", 10).Size(60.02, 12).Stretch()});
      ASSERT_EQ(writer->Save(one.Write()), cnOK);
      const PreviewRow& row = writer->pages[0].at(0);
      EXPECT_EQ(row.mSource, trims ? trimmed : kept) << expression;
      // The field starts 12 high and may stretch, so its height must come to whole lines. This
      // holds with kept blanks too: 'ab' and ten blanks are 12 characters, yet take one line.
      EXPECT_THAT(row.nHeight, About(CountLines(row.mSource) * row.nStringHeight)) << expression;
    }
  }
}

// Both numbers are wider than their fields and still come out whole, with or without a picture.
// The label is 10 wide and breaks at its own carriage return, not at the blanks.
TEST_F(Text, ANumberIsNeverCutAndALabelNeverWrapped) {
  report.Rows("N:N12.2 Y:Y", {{Number{1234567.5, 2}, Currency{125000}}});
  report.Detail(15,
                {Field("n").Numeric("99,999,999.99").At(100, 0).Size(20, 12), Field("n"),
                 Field("y").Numeric("999,999,999.99").Size(30, 12), Label("too long\rfor it").Size(10, 12)});
  writer->rules.wideNumbersGrowLeft = true;
  EXPECT_THAT(LayOut(), ElementsAre("1,234,567.50 1234567.50 12.50 too long\nfor it"));
  // The number grows to the left and keeps its right edge, at 18 + 100 + 20 = 138. Its left edge
  // was designed at 118 and ends up below 100.
  EXPECT_LT(Row("1,").nLeft, 100);
  EXPECT_THAT(Row("1,").nLeft + Row("1,").nWidth, About(138));
}

// The width of 22 makes the font that was measured visible: the narrow face leaves room for five
// characters, the wider one cuts the text to "06:5".
TEST_F(Text, ANarrowFontIsMeasuredInItsNarrowStandInOrSaysOnceThatItIsMissing) {
  // Wide enough for the time in Arial Narrow, and too narrow for it in Arial.
  report.Detail(15, {Field("'06:57'").Font("Arial Narrow", 10).Size(22, 12),
                     Field("'06:57'").Font("Arial Narrow", 10, 1).Size(22, 12).At(100, 0)});
  EXPECT_THAT(LayOut(), ElementsAre("06:57 06:57"));
  EXPECT_THAT(Logged(*writer), IsEmpty());

  FontLibrary fonts(std::make_unique<FontsWithout>("Liberation Sans Narrow"));
  // The second host differs from the first in its fonts alone, so the same report can be saved
  // again and the change in the texts comes from the missing family.
  const Host host{library.GetRuntime(), desktop, fonts, library.Writers()};
  writer = std::make_unique<RecordingWriter>(host, LayoutRules{});
  EXPECT_THAT(LayOut(), ElementsAre("06:5 06:5"));
  // Two fields name the missing family, and one warning is expected for both.
  EXPECT_THAT(Logged(*writer),
              ElementsAre("warning: report.frx: font \"Arial Narrow\": its stand-in Liberation "
                          "Sans Narrow is not installed, so the text is measured in Liberation Sans"));
}

// The comment of the field holds two link directives in different letter case, and the later one
// counts. Its value is an expression worked out for the record: 'x', then STR(1, 1), then "y" give
// x1y.
TEST_F(Text, DirectivesGiveLinksAndContents) {
  report.Detail(
      15, {Field("id").Comment("hyperlink=1\r\nHyperLink='x' + STR(id, 1) + \"y\"\r\nReportContents=Ids"),
           Label("L").Comment("ReportContents=Never")});
  LayOut();
  EXPECT_EQ(Row("1").mHyperLink, "x1y");
  // The label asks for contents as well but leaves no entry, so the single one belongs to the
  // field. Its key is the name of the drawn object, which ties the entry to the place on the page.
  ASSERT_EQ(writer->Model().aContentsField.size(), 1);
  EXPECT_EQ(writer->Model().aContentsField[0].caption, "Ids");
  EXPECT_EQ(writer->Model().aContentsField[0].key, Row("1").cReportObjectName);
}

// The scheme is recognised in mixed case and after a leading blank. Records 1 and 3 give such a
// link and record 2 a plain one, hence "2 times". The warning quotes the expression instead of its
// value, so differing values still count under one object. The link of label M is a lone control
// character and adds no warning.
TEST_F(Text, ALinkThatWouldRunCodeIsLeftOutAndToldOnceForEachObject) {
  const std::string changing = "IIF(id = 2, 'https://a.example/', ' JavaScript:alert(' + STR(id, 1) + ')')";
  report.Numbered(3).Detail(
      15, {Field("id").Comment("HyperLink=" + changing), Label("L").Comment("HyperLink='data:text/html,x'"),
           Label("M").Comment("HyperLink=CHR(2)")});
  LayOut();
  EXPECT_EQ(Row("1").mHyperLink, "");
  EXPECT_EQ(Row("2").mHyperLink, "https://a.example/");
  EXPECT_EQ(Row("L").mHyperLink, "");
  EXPECT_THAT(
      Logged(*writer),
      ElementsAre(fmt::format("warning: report.frx: link \"{}\": left out, since following it would run "
                              "code (2 times, first at record 1)",
                              changing),
                  "warning: report.frx: link \"'data:text/html,x'\": left out, since following it would "
                  "run code (3 times, first at record 1)"));
}

// The text goes from a height of 12 to three lines, and that difference is the growth. What
// floats, what hangs at the bottom and the next band move down by it, the box becomes taller by
// it, and the label without a rule stays at 18 + 20.
TEST_F(Stretch, PushesWhatFloatsAndTakesShapesAndTheBandAlong) {
  report.Detail(60, {Label("float").Float().At(0, 20), Field("'short'").Stretch().Size(90, 12),
                     Field(kThreeLines).Stretch().At(100, 0), Label("top").At(0, 20),
                     Label("bottom").AtBottom().At(0, 45), Box(300, 50).Stretch().At(0, 5)});
  report.Summary(15, {Label("next")});
  LayOut();
  const double growth = 3 * Row("a").nStringHeight - 12;
  EXPECT_THAT(Row("float").nTop, About(38 + growth));
  EXPECT_THAT(Row("top").nTop, About(38));
  EXPECT_THAT(Row("bottom").nTop, About(63 + growth));
  EXPECT_THAT(Shapes().at(0).nHeight, About(50 + growth));
  EXPECT_THAT(Row("next").nTop, About(78 + growth));
}

// In the first record the left text grows by two lines and ends at 3 lines, while the right one
// starts at 14 and ends at 14 + 2 lines, which is lower. The label therefore moves by the right
// one's growth, 2 lines - 12. The band itself grows by the larger growth.
TEST_F(Stretch, AFloatingTextFollowsTheLowestSurrounderUnlessItsLineWasRemoved) {
  report.Rows("T:M U:M", {{"a\rb\rc", "d\re"}, {"", "d\re"}});
  report.Detail(60, {Field("t").Stretch().RemoveIfBlank().Size(90, 12), Field("u").Stretch().At(100, 14),
                     Label("float").Float().At(0, 40).Size(300, 12)});
  LayOut();
  const double line = Row("a").nStringHeight;
  std::vector<double> tops;
  for (const PreviewRow& row : writer->pages[0]) {
    if (row.mSource == "float") tops.push_back(row.nTop);
  }
  // The second field grew less but ends lower. Without the first line, the second band is 12 shorter.
  const double firstBand = 3 * line + 60 - 12;
  EXPECT_THAT(tops,
              ElementsAre(About(18 + 40 + 2 * line - 12), About(18 + firstBand + 40 - 12 + 2 * line - 12)));
}

// The white box is designed at 20 and the black one at 22. Drawing by position would put the white
// box first and let the black one cover it, so the order of design has to hold.
TEST_F(Stretch, ObjectsThatFollowTheSameTextAreDrawnInTheirDesignedOrder) {
  // A black box, a larger white one over it, and labels on the white one, all below a growing text.
  report.Detail(60, {Field(kThreeLines).Stretch(), Box(200, 30).Fill(0, 0, 0).Float().At(2, 22),
                     Box(200, 30).Fill(255, 255, 255).Float().At(0, 20), Label("first").Float().At(5, 24),
                     Label("second").Float().At(100, 24)});
  LayOut();
  std::vector<std::string> drawn;
  for (const PreviewRow& row : writer->pages[0]) {
    drawn.push_back(row.IsText() ? row.mSource : fmt::format("box {}", row.nFillColor));
  }
  // The fill colours are single numbers: black is 0, and white is 255 + 255 * 256 + 255 * 65536 =
  // 16777215.
  EXPECT_THAT(drawn, ElementsAre("a\nb\nc", "box 0", "box 16777215", "first", "second"));
  const double growth = 3 * Row("a").nStringHeight - 12;
  EXPECT_THAT(Row("first").nTop, About(18 + 24 + growth));
}

// A label snapped right under a floating rule, beside the text that pushes the rule; and two flat rules on
// one line, which lie beside each other, not above.
TEST_F(Stretch, ObjectsThatTouchFloatTogether) {
  // The text is 90 wide and the label "under" starts at 200, so the text does not lie above it. It
  // moves because the rule from 0 to 300 above it moves. The two rules at 20 overlap from 150 to
  // 300, and each must move by the growth once, not twice.
  report.Detail(60, {Field(kThreeLines).Stretch().Size(90, 12), HorizontalLine(300).Float().At(0, 14),
                     HorizontalLine(300).Size(300, 0).Float().At(0, 20),
                     HorizontalLine(150).Size(150, 0).Float().At(150, 20),
                     Label("under").Float().At(200, 14 + cnPOINTS_PER_PIXELS), Label("still").At(200, 40)});
  LayOut();
  const double growth = 3 * Row("a").nStringHeight - 12;
  std::vector<double> tops;
  for (const PreviewRow& shape : Shapes()) tops.push_back(shape.nTop);
  EXPECT_THAT(tops, ElementsAre(About(18 + 14 + growth), About(18 + 20 + growth), About(18 + 20 + growth)));
  EXPECT_THAT(Row("under").nTop, About(18 + 14 + cnPOINTS_PER_PIXELS + growth));
  EXPECT_THAT(Row("still").nTop, About(18 + 40));
}

// Both fields print the same text at the same width, but one starts 5 lower, so the page end cuts
// them at different heights. The distance between the two ends must come back as the distance
// between the two tops on the next page.
TEST_F(Stretch, TextsCutAtDifferentHeightsContinueAsFarApart) {
  report.Rows("NOTES:M", {{Words(300)}});
  report
      .Detail(40, {Field("notes").Stretch().Size(100, 12), Field("notes").Stretch().At(250, 5).Size(100, 12)})
      .PageHeader(20, {});
  LayOut();
  ASSERT_GE(writer->pages.size(), 2);
  std::vector<PreviewRow> first = writer->pages[0];
  std::vector<PreviewRow> next = writer->pages[1];
  ASSERT_EQ(first.size(), 2);
  ASSERT_EQ(next.size(), 2);
  const double cut = (first[1].nTop + first[1].nHeight) - (first[0].nTop + first[0].nHeight);
  // Guards the comparison below, which would prove nothing if both texts happened to end at the
  // same height.
  EXPECT_GT(std::abs(cut), 0.5);
  EXPECT_THAT(next[1].nTop - next[0].nTop, About(cut));
  // The higher of the two goes on directly under the page header: 18 + 20 = 38.
  EXPECT_THAT(std::min(next[0].nTop, next[1].nTop), About(38));
}

// With PLAIN set, the second text loses what would wrap: "yyy" is gone at a width of 20. The
// breaks written in the first text still give three lines.
TEST_F(Stretch, AConstantHeightStopsWrappingButNotLineBreaks) {
  report.Detail(15, {Field(kThreeLines).Stretch(), Field("'xxx yyy'").Stretch().Size(20, 12)},
                {{"PLAIN", true}});
  EXPECT_THAT(LayOut(), ElementsAre("a\nb\nc xxx"));
}

// The second text is the start of the first with 'w' turned into 'v', so WordsOf can tell them
// apart. The words w1 to w800 take 18 + 270 + 2804 = 3092 letters and digits and 799 blanks, 3891
// in all, so LEFT with 3892 ends after a whole word.
TEST_F(Stretch, TextsLongerThanThreePagesLoseNoWordAndKeepTheirFrame) {
  report.Rows("NOTES:M", {{Words(3000)}}).PageHeader(20, {}).PageFooter(15, {Field("_PAGETOTAL")});
  report.Detail(40,
                {Field("notes").Stretch(), Field("CHRTRAN(LEFT(notes, 3892), 'w', 'v')").Stretch().At(250, 3),
                 Label("end").Float().At(0, 20), Box(500, 40).Stretch()});
  const auto pages = LayOut();
  ASSERT_GT(pages.size(), 3);
  EXPECT_EQ(WordsOf(pages), Words(3000));
  EXPECT_EQ(WordsOf(pages, 'v'), ReplaceAll(Words(800), "w", "v"));
  // The floating label waits for the end of the long text, and _PAGETOTAL in the footer already
  // knows the number of pages.
  EXPECT_THAT(pages.back(), testing::EndsWith(fmt::format("w3000 end {}", pages.size())));
  for (size_t page = 1; page <= pages.size(); ++page) {
    const PreviewRow text = Row("w", page);
    const PreviewRow frame = Shapes(page).at(0);
    // With the 15 high page footer a text must end by 726, which is 30 less than on a page without
    // one. The 0.01 allows for rounding.
    EXPECT_LE(text.nTop + text.nHeight, 726.01);
    EXPECT_THAT(frame.nTop, About(38));
    // The box is drawn anew on each page and must reach at least as far down as the text inside
    // it.
    EXPECT_GE(frame.nTop + frame.nHeight, text.nTop + text.nHeight - 0.01);
  }
  const PreviewRow last = Row("w", pages.size());
  // The label was designed at 20, under a field that ends at 12, and that gap of 8 is kept on the
  // last page.
  EXPECT_THAT(Row("end", pages.size()).nTop, About(last.nTop + last.nHeight + 8));
}

// A title on the first page lets the footer print on the pages it fills, and the page header waits
// until the title has ended. With PAGEBREAK set, the title pages carry neither, and header, detail
// and footer stand together on a page of their own.
TEST_F(Stretch, ATitleTextGoesOnOverThePagesItNeeds) {
  for (const bool hasOwnPage : {false, true}) {
    SCOPED_TRACE(hasOwnPage ? "title on pages of its own" : "title on the first page");
    Renew();
    ReportBuilder one;
    one.Rows("NOTES:M", {{Words(2500)}}).PageHeader(20, {Label("H")}).PageFooter(15, {Label("F")});
    one.Title(20, {Field("notes").Stretch(), Label("end").Float().At(0, 14)}, {{"PAGEBREAK", hasOwnPage}});
    one.Detail(15, {Label("D")});
    ASSERT_EQ(writer->Save(one.Write()), cnOK);
    std::vector<std::string> pages;
    for (const auto& rows : writer->pages) {
      std::vector<std::string> texts;
      for (const PreviewRow& row : rows) texts.push_back(row.mSource);
      pages.push_back(fmt::format("{}", fmt::join(texts, " ")));
    }
    ASSERT_GT(pages.size(), 3);
    EXPECT_EQ(WordsOf(pages), Words(2500));
    // With a page break the last page belongs to the detail and is not one of the title's.
    const size_t titlePages = hasOwnPage ? pages.size() - 1 : pages.size();
    for (size_t page = 1; page <= titlePages; ++page) {
      EXPECT_TRUE(pages[page - 1].starts_with('w')) << page;
      EXPECT_LE(Row("w", page).nTop + Row("w", page).nHeight, 726.01) << page;
      EXPECT_EQ(WordsOf({pages[page - 1]}, 'F'), hasOwnPage ? "" : "F") << page;
    }
    EXPECT_THAT(pages[titlePages - 1], testing::EndsWith(hasOwnPage ? "w2500 end" : "w2500 end H D F"));
    if (hasOwnPage) {
      EXPECT_EQ(pages.back(), "H D F");
    }
  }
}

// A footer text cannot go on to another page, so it is cut to the whole lines that fit between 729
// and 756. The two bounds together say that less than one line of room is left over.
TEST_F(Stretch, APageFooterTextIsCutAtThePageEndAndSaysSo) {
  report.Rows("NOTES:M", {{Words(100)}}).Detail(15, {Label("D")});
  report.PageFooter(15, {Field("notes").Stretch(), Label("F").At(300, 0)});
  ASSERT_THAT(LayOut(), ElementsAre(testing::StartsWith("D w1 ")));
  const PreviewRow cut = Row("w");
  EXPECT_THAT(cut.nTop, About(729));
  EXPECT_LE(cut.nTop + cut.nHeight, 756.01);
  EXPECT_GT(cut.nTop + cut.nHeight, 756 - Row("w").nStringHeight);
  EXPECT_THAT(cut.nHeight,
              About(static_cast<double>(std::ranges::count(cut.mSource, '\n') + 1) * cut.nStringHeight));
  EXPECT_THAT(Logged(*writer),
              ElementsAre(HasSubstr("field \"notes\": does not fit in the page footer and is cut")));
}

// A header long enough to fill the page would leave no room for its own continuation, so the text
// is cut above the page footer instead of being carried over.
TEST_F(Stretch, AHeaderTextIsCutAtThePageEndAndSaysSo) {
  const std::pair<int, std::string> headers[] = {{cnBAND_PAGE_HEADER_REPOBJ_CODE, "page header"},
                                                 {cnBAND_COL_HEADER_REPOBJ_CODE, "column header"}};
  for (const auto& [type, name] : headers) {
    Renew();
    ReportBuilder one;
    one.Rows("NOTES:M", {{Words(3000)}}).Band(type, 15, {Field("notes").Stretch()});
    one.Detail(15, {Label("D")}).PageFooter(15, {Label("F")});
    ASSERT_EQ(writer->Save(one.Write()), cnOK) << name;
    const std::vector<std::string> pages = Texts();
    const PreviewRow cut = Row("w");
    EXPECT_LE(cut.nTop + cut.nHeight, Row("F").nTop + 0.01) << name;
    // Up to two lines of room may stay free above the footer, a wider tolerance than for a text in
    // the footer.
    EXPECT_GT(cut.nTop + cut.nHeight, Row("F").nTop - 2 * cut.nStringHeight) << name;
    EXPECT_THAT(cut.nHeight,
                About(static_cast<double>(std::ranges::count(cut.mSource, '\n') + 1) * cut.nStringHeight));
    const std::string words = WordsOf({pages[0]});
    // The words before the cut must be an unbroken run from w1. Their number is the count of
    // blanks plus one, and Words builds the same run for comparison.
    EXPECT_EQ(words, Words(static_cast<int>(std::ranges::count(words, ' ')) + 1)) << name;
    EXPECT_THAT(Logged(*writer),
                testing::Contains(HasSubstr("field \"notes\": does not fit in the " + name + " and is cut")))
        << name;
  }
}

// A title of 733 ends at 751 and leaves 5 points: the detail band is just as high, but no line
// fits, so the whole text moves on. The shorter title ends at 740.65 and leaves 15.35, enough for
// "a", and "b" and "c" follow on the next page.
TEST_F(Stretch, ATextWithNoRoomForOneLineStartsOnTheNextPage) {
  for (const double title : {733.0, 733.0 - 10.35}) {
    Renew();
    ReportBuilder one;
    one.Title(title, {Label("T")}).Detail(5, {Field(kThreeLines).Stretch().Size(200, 5)});
    ASSERT_EQ(writer->Save(one.Write()), cnOK);
    ASSERT_EQ(writer->pages.size(), 2);
    const std::string first = title == 733 ? "T" : "a";
    std::vector<std::string> texts;
    for (const auto& rows : writer->pages) texts.push_back(rows.empty() ? "" : rows.back().mSource);
    EXPECT_THAT(texts, ElementsAre(first, title == 733 ? "a\nb\nc" : "b\nc")) << title;
  }
}

// Columns are 180 apart, so the pieces of the text start at 18, 198 and 378, with a header and a
// footer in each column.
TEST_F(Stretch, ATextRunsThroughEveryColumnOfEveryPage) {
  report.Rows("NOTES:M", {{Words(2000)}, {"next"}}).Columns(3, 180);
  report.Band(cnBAND_COL_HEADER_REPOBJ_CODE, 15, {Label("C")})
      .Band(cnBAND_COL_FOOTER_REPOBJ_CODE, 15, {Label("F")});
  report.Detail(30, {Field("notes").Stretch().Size(150, 12)});
  const auto pages = LayOut();
  ASSERT_GT(pages.size(), 1);
  EXPECT_EQ(WordsOf(pages), Words(2000));
  // The last page is left out, as the text may end there before the third column.
  for (size_t page = 1; page < pages.size(); ++page) {
    EXPECT_EQ(WordsOf({pages[page - 1]}, 'C'), "C C C") << page;
    EXPECT_EQ(WordsOf({pages[page - 1]}, 'F'), "F F F") << page;
    std::vector<double> lefts;
    for (const PreviewRow& row : writer->pages[page - 1]) {
      if (row.mSource.starts_with('w')) lefts.push_back(row.nLeft);
    }
    EXPECT_THAT(lefts, ElementsAre(About(18), About(198), About(378))) << page;
  }
  EXPECT_THAT(pages.back(), testing::EndsWith("next F"));
}

// The limit is compared with the footer as it was drawn, not with a fixed number, so it follows
// the footer wherever this header setting puts it.
TEST_F(Stretch, StopsAboveAPageFooterThatNoTopMarginPushesDown) {
  report.Rows("NOTES:M", {{Words(1000)}}).Header("TOP", true).PageFooter(15, {Label("F")});
  report.Detail(40, {Field("notes").Stretch(), Label("end").Float().At(0, 20)});
  const auto pages = LayOut();
  EXPECT_EQ(WordsOf(pages), Words(1000));
  EXPECT_LE(Row("w").nTop + Row("w").nHeight, Row("F").nTop);
  const PreviewRow last = Row("w", pages.size());
  EXPECT_THAT(Row("end", pages.size()).nTop, About(last.nTop + last.nHeight + 8));
}

// A header of 755 from 18 on reaches past 756, so no page has regular room for the detail. The
// layout must still move forward through the text on each page, or Save would go on for ever.
TEST_F(Stretch, EndsEvenWhenTheHeaderLeavesNoRoom) {
  report.Rows("NOTES:M", {{Words(40)}})
      .PageHeader(755, {Field("notes").Stretch().At(0, 730).Size(30, 12).When(".F.")});
  report.Detail(15, {Field("notes").Stretch().Size(100, 12)}).PageFooter(0, {Field(kThreeLines).Stretch()});
  EXPECT_EQ(WordsOf(LayOut()), Words(40));
}

// The first line holds a blank field and a label that is not printed, so its 12 points go. The
// second line also has an empty field, but "stays" keeps it, so what follows moves up by 12 and
// not by 24.
TEST_F(PrintRules, BlankLinesGoUnlessSomethingStaysOnThem) {
  report.Detail(
      60, {Field("' '").RemoveIfBlank(), Label("hidden").RemoveIfBlank().When(".F.").At(210, 0),
           Field("''").RemoveIfBlank().At(0, 15), Label("stays").At(210, 15), Label("below").At(0, 30)});
  report.Summary(15, {Label("next")});
  EXPECT_THAT(LayOut(), ElementsAre("stays below next"));
  EXPECT_THAT(Row("below").nTop, About(18 + 30 - 12));
  EXPECT_THAT(Row("next").nTop, About(18 + 60 - 12));
}

// The label C does not float: it rises by the removed 12 and is not pushed by the growing text. In
// the last sum one 12 is the designed height of the text, which its three lines replace, and the
// other is the removed line.
TEST_F(PrintRules, ATextAboveARemovedLineGrowsIntoTheRoomThatTheLineLeft) {
  report.Detail(60,
                {Field(kThreeLines).Stretch(), Field("''").RemoveIfBlank().At(0, 20), Label("C").At(0, 40)});
  report.Summary(15, {Label("next")});
  EXPECT_THAT(LayOut(), ElementsAre("a\nb\nc C next"));
  EXPECT_THAT(Row("C").nTop, About(18 + 40 - 12));
  EXPECT_THAT(Row("next").nTop, About(18 + 3 * Row("a").nStringHeight + 60 - 12 - 12));
}

// In the second band both values repeat, the line goes, and the number at 15 rises to 3. On the
// next page both must print again; if one came back without the other, the texts of page two would
// show it.
TEST_F(PrintRules, RepeatedValuesOnOneRemovableLineAllComeBackOnANewPage) {
  const Record once = Field("'a'").Set("SUPALWAYS", false).RemoveIfBlank();
  report.Numbered(4).Detail(220, {once, once.Set("EXPR", "'b'").At(210, 0), Field("id").At(0, 15)});
  EXPECT_THAT(LayOut(), ElementsAre("a b 1 2 3", "a b 4"));
  EXPECT_THAT(Row("2").nTop, About(18 + 220 + 15 - 12));
}

// Bands of 220 go three to a page. The value returns at record 3 because the group changes, at
// record 4 because the page does, and at record 6 because the value itself is new.
TEST_F(PrintRules, RepeatedValuesComeBackOnANewPageOrGroup) {
  const Record once = Field("IIF(id < 6, 'a', 'b')").Set("SUPALWAYS", false).Set("SUPGROUP", cnGROUP_OFFSET);
  report.Numbered(6).Group("id > 2", {}, {}).Detail(220, {once, Field("id")});
  EXPECT_THAT(LayOut(), ElementsAre("a 1 2 a 3", "a 4 5 b 6"));
}

// The inner group changes with each record, yet records 2 and 4 print without the value. The rule
// names the outer group, and that one changes at record 3.
TEST_F(PrintRules, ARepeatedValueComesBackWithItsOwnGroupWhateverGroupsLieInside) {
  const Record once = Field("'a'").Set("SUPALWAYS", false).Set("SUPGROUP", cnGROUP_OFFSET);
  report.Numbered(5).Group("id > 2", {}, {}).Group("id", {}, {}).Detail(140, {once, Field("id")});
  EXPECT_THAT(LayOut(), ElementsAre("a 1 2 a 3 4", "a 5"));
}

// The box and the label print again at record 3 although they look the same as at record 1, and
// the rule and the picture print for each record. The field 'same' appears once, as it alone has a
// value to compare.
TEST_F(PrintRules, OnlyAFieldHasAValueThatRepeats) {
  // Repeated values off, and no rule that brings them back on a new page or group.
  const auto once = [](const Record& object) { return object.Set("SUPALWAYS", false).Set("SUPRPCOL", 0); };
  const std::string odd = "MOD(id, 2) = 1";
  report.Numbered(4).Detail(
      15, {once(Box(500, 15).Fill(220, 220, 220)).When(odd), once(Label("odd")).When(odd).At(300, 0),
           once(HorizontalLine(500)), once(Image("logo.png", 9, 9)).At(450, 0),
           once(Field("'same'")).At(100, 0), Field("id").At(200, 0)});
  // The picture has to exist by the time of LayOut, not when the report is described.
  WriteFile(report.Folder() / "logo.png", EncodePng({1, 1, {1, 2, 3, 255}}));
  EXPECT_THAT(LayOut(), ElementsAre("odd same 1 2 odd 3 4"));
  std::vector<ObjectType> kinds;
  for (const PreviewRow& shape : Shapes()) kinds.push_back(shape.nObjectType);
  const auto box = cnREPOBJ_BOX;
  const auto line = cnREPOBJ_LINE;
  const auto picture = cnREPOBJ_IMAGE;
  EXPECT_THAT(kinds, ElementsAre(box, line, picture, line, picture, box, line, picture, line, picture));
}

// Here the same setting does hold back labels and shapes, because a rule that brings them back is
// set. Those with the page rule print at records 1 and 4, those with the group rule at records 1
// and 3.
TEST_F(PrintRules, AnObjectWithoutAValuePrintsOnTheRulesThatBringRepeatedValuesBack) {
  const auto once = [](const Record& object, int firstWholeBand, int group) {
    return object.Set("SUPALWAYS", false).Set("SUPRPCOL", firstWholeBand).Set("SUPGROUP", group);
  };
  report.Numbered(6)
      .Group("id > 2", {}, {})
      .Detail(220, {once(Label("page"), 3, 0), once(Label("group"), 0, cnGROUP_OFFSET).At(100, 0),
                    once(Box(500, 15), 3, 0), once(HorizontalLine(500), 0, cnGROUP_OFFSET),
                    Field("id").At(300, 0)});
  EXPECT_THAT(LayOut(), ElementsAre("page group 1 2 group 3", "page 4 5 6"));
  std::vector<ObjectType> kinds;
  for (const PreviewRow& shape : Shapes()) kinds.push_back(shape.nObjectType);
  EXPECT_THAT(kinds, ElementsAre(cnREPOBJ_BOX, cnREPOBJ_LINE, cnREPOBJ_LINE));
  EXPECT_THAT(Shapes(2), testing::SizeIs(1));
}

TEST_F(Pictures, ComeFromFilesExpressionsAndGeneralFields) {
  const std::string png = EncodePng({1, 1, {1, 2, 3, 255}});
  WriteFile(report.Folder() / "Logo.PNG", png);
  // Writes a length as four bytes with the lowest first. Just that byte is filled, so a size must
  // stay below 256, which a picture of one pixel does.
  const auto length = [](size_t size) { return std::string{static_cast<char>(size), '\0', '\0', '\0'}; };
  // The count of 4 is needed because the bytes include a zero, where a plain literal would end.
  const std::string wrapped = std::string("\x15\x1C\x04\x00", 4) + length(1) + length(2) + length(2) + "P" +
                              '\0' + length(0) + length(0) + length(png.size()) + png;
  report.Rows("PHOTO:G", {{Binary{wrapped}}, {}});
  report.Detail(
      15,
      {Image("sub\\..\\logo.png", 9, 9), Image("missing.png", 9, 9),
       Image("", 9, 9).Set("OFFSET", 2).Set("NAME", "IIF(FILE('logo.png') AND RECNO() = 1, 'logo.png', '')"),
       Image("", 9, 9).Set("OFFSET", 1).Set("NAME", "data.photo")});
  LayOut();
  const auto pictures = Shapes();
  ASSERT_EQ(pictures.size(), 4);
  // The fixed name finds the file for both records despite its backslashes, the detour and the
  // other letter case. The expression and the General field give one picture each, at record 1,
  // which makes four.
  EXPECT_THAT(writer->pictures, ElementsAre(png, png, png, png));
  // Neither an empty name nor an empty General field is a missing file.
  EXPECT_THAT(Logged(*writer), ElementsAre(fmt::format("warning: report.frx: picture file {} does not exist "
                                                       "(2 times, first at record 1)",
                                                       report.Folder() / "missing.png")));
}

// A detail of 400 fits once on a page, so the three records make three pages. The header misses
// its file on each of them and gets one warning with a count. The named picture misses two
// different files, at records 1 and 3, and gets a warning for each, quoting the expression with
// the file.
TEST_F(Pictures, AMissingFileIsOneWarningForEachPictureObjectThatMissesItAndNotedOnItsPage) {
  WriteFile(report.Folder() / "logo.png", EncodePng({1, 1, {1, 2, 3, 255}}));
  const std::string named = "IIF(id = 2, 'logo.png', 'gone' + TRANSFORM(id) + '.png')";
  report.Numbered(3)
      .PageHeader(20, {Image("missing.png", 9, 9)})
      .Detail(400, {Field("id"), Image("", 9, 9).Set("OFFSET", 2).Set("NAME", named).At(100, 0)});
  EXPECT_THAT(LayOut(), ElementsAre("1", "2", "3"));
  const std::string fixed = report.Folder() / "missing.png";
  const std::string gone = report.Folder() / "gone1.png";
  EXPECT_THAT(
      Logged(*writer),
      ElementsAre(fmt::format("warning: report.frx: picture file {} does not exist (3 times, first at "
                              "record 1)",
                              fixed),
                  fmt::format("warning: report.frx: picture \"{}\": file {} does not exist (at record 1)",
                              named, gone),
                  fmt::format("warning: report.frx: picture \"{}\": file {} does not exist (at record 3)",
                              named, report.Folder() / "gone3.png")));
  // The third page lacks both pictures, and its own file is the one noted.
  const auto& third = writer->missingPictures.at(2);
  ASSERT_EQ(third.size(), 2);
  EXPECT_EQ(third[0].path, fixed);
  EXPECT_EQ(third[1].path, report.Folder() / "gone3.png");
  EXPECT_EQ(third[1].record, 3);
  // Record 2 names a file that exists, so its page lacks the header's picture alone.
  EXPECT_EQ(writer->missingPictures.at(1).size(), 1);
}

}  // namespace
}  // namespace norvex::test
