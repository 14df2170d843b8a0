// What must hold for any valid report, tried on reports made from fixed seeds.
#include <random>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "tests/shared/classes/norvex/every_writer/every_writer.h"
#include "tests/support/office_tools.h"

namespace norvex::test {
namespace {

// Steps on by one character after a match, so overlapping ones count too: "aa" is found twice in
// "aaa".
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; ++at) ++count;
  return count;
}

// Builds a report from the seed and records what its output must contain. Each choice draws from
// the same generator, so one more draw, or one fewer, changes everything that is chosen after it
// and turns the seed into another report.
class RandomReport {
 public:
  explicit RandomReport(unsigned seed) : random_(seed) {
    const int columns = OneIn(3) ? Pick(2, 3) : 1;
    const bool leftToRight = columns > 1 && OneIn(3);
    report.Columns(columns, 180, leftToRight).Header("TOP", OneIn(4));
    // Where columns are filled from left to right, the words are left out of the expectations; the
    // records still count.
    AddRows(!leftToRight);
    AddFrame(columns);
    AddBody();
  }

  ReportBuilder report;
  // Must agree with isPrinted in AddRows: both leave out ids 3, 8, 13 and so on.
  std::string forCondition = "id % 5 <> 3";
  std::map<int, int> records;  // each that must print, once
  // Each word that must print, once; empty when the words are not to be checked.
  std::map<int, int> words;

 private:
  // Both ends are included: Pick(2, 3) adds 0 or 1 to 2. The greatest must not be below the least,
  // since a span of 0 would divide by zero.
  int Pick(int least, int most) { return least + static_cast<int>(random_() % (most - least + 1)); }
  bool OneIn(int chances) { return Pick(1, chances) == 1; }
  // In tenths of a point: a usual 80 gives 1.0 to 80.0. About one band in eight has no height, and
  // some others may reach 330 points.
  double Height(int usual) { return OneIn(8) ? 0 : Pick(10, (OneIn(8) ? 330 : usual) * 10) / 10.0; }

  void AddRows(bool stretches) {
    std::vector<std::vector<Value>> rows;
    int word = 0;
    for (int id = 1, count = Pick(1, 25); id <= count; ++id) {
      const bool isPrinted = id % 5 != 3;
      if (isPrinted) records[id] = 1;
      std::string notes;
      // Mostly a few words, but about one record in twelve gets 100 to 700, so that a stretching
      // field has much text to place.
      for (int left = OneIn(12) ? Pick(100, 700) : Pick(0, 15); left > 0; --left) {
        // The numbers run on through all records, the skipped ones included. So each word is
        // unique, and one from a skipped record would appear in the output as a number that the
        // map lacks.
        notes += Token('w', ++word) + (OneIn(15) ? "\r\n" : " ");
        if (isPrinted && stretches) words[word] = 1;
      }
      rows.push_back({id, notes});
    }
    report.Rows("ID:I NOTES:M", rows);
  }

  // Objects that only get in the way.
  ReportBuilder::Objects Clutter(double height) {
    ReportBuilder::Objects objects;
    for (int left = Pick(0, 3); left > 0; --left) {
      const Record kinds[] = {
          Label("label"),
          Field("id * 3").Numeric("999.99").Size(50, 12),
          Field("id").Total(cnTOTAL_SUM, Pick(1, 7)).Numeric().Size(50, 12),
          Field(fmt::format("REPLICATE('more ', id * {})", Pick(0, 6))).Size(80, 12).Stretch(),
          Field("IIF(id % 2 = 0, '', 'odd')").RemoveIfBlank(),
          Box(Pick(5, 150), Pick(1, 200)).Set("STRETCH", OneIn(2)),
          VerticalLine(Pick(1, 90)).Set("STRETCH", OneIn(2))};
      // A share of the band's height from 0 to 99 hundredths keeps the top of the object inside
      // the band: 50 in a band of 40 points gives 20.
      const Record object =
          kinds[Pick(0, std::ssize(kinds) - 1)].At(Pick(0, 120), height * Pick(0, 99) / 100);
      objects.push_back(OneIn(2) ? object.Float() : OneIn(5) ? object.AtBottom() : object);
    }
    return objects;
  }

  void AddBand(int type, int usualHeight, ReportBuilder::Objects objects = {}, NamedFields band = {}) {
    const double height = Height(usualHeight);
    for (const Record& object : Clutter(height)) objects.push_back(object);
    report.Band(type, height, objects, std::move(band));
  }

  void AddFrame(int columns) {
    if (OneIn(2)) AddBand(cnBAND_TITLE_REPOBJ_CODE, 80, {}, {{"PAGEBREAK", OneIn(3)}});
    // The token carries the page total, so the tests can compare what the pages say with how many
    // there are.
    AddBand(cnBAND_PAGE_HEADER_REPOBJ_CODE, 60, {Field("'Zt' + TRANSFORM(_PAGETOTAL) + 'Z'")});
    if (columns > 1) AddBand(cnBAND_COL_HEADER_REPOBJ_CODE, 20);
    if (columns > 1) report.Band(cnBAND_COL_FOOTER_REPOBJ_CODE, 12, Clutter(12));
    AddBand(cnBAND_PAGE_FOOTER_REPOBJ_CODE, 40);
  }

  void AddBody() {
    // Groups of 8, 4 and 2 ids, the widest outermost, so that an outer group ends where an inner
    // one does. Half of the reports have no group, and a quarter have just the first.
    for (int size = 8; size > 1 && OneIn(2); size /= 2) {
      report.Group(fmt::format("INT(id / {})", size), Clutter(15), Clutter(15),
                   {{"PAGEBREAK", OneIn(4)}, {"NOREPEAT", OneIn(2)}});
    }
    // The token that the tests count, one for each printed record.
    const Record id = Field("'Zr' + TRANSFORM(id) + 'Z'").Size(60, 12);
    const Record notes = Field("notes").Stretch().Size(Pick(70, 170), 12).Font("Arial", Pick(6, 12));
    AddBand(cnBAND_DETAIL_REPOBJ_CODE, 40, {id.Float(), notes.Set("FLOAT", OneIn(2))});
    if (OneIn(2))
      AddBand(cnBAND_SUMMARY_REPOBJ_CODE, 60, {}, {{"PAGEBREAK", OneIn(3)}, {"EJECTAFTER", OneIn(2)}});
  }

  std::mt19937 random_;
};

// A footer cannot go on to another page, so a text that grows too long in it is cut, and said to be.
auto OnlyCutFooters() {
  // An empty log passes as well, since there is then no message to fail the match.
  return testing::Each(testing::HasSubstr("footer and is cut"));
}

using RandomReports = EveryWriter;

TEST_P(RandomReports, EndAndLoseNothingAndCountTheirPages) {
  const TemporaryFolder kept;
  std::vector<std::string> documents;  // to be validated together, which is quicker
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    const RandomReport random(seed);
    const auto writer = NewWriter(GetParam());
    writer->cFORExpression = random.forCondition;
    ASSERT_EQ(writer->Save(random.report.Write()), cnOK) << writer->GetDiagnostics().Failure();
    EXPECT_THAT(Logged(*writer), OnlyCutFooters());

    if (GetParam().fileType == cnWORD || GetParam().fileType == cnEXCEL) {
      documents.push_back(kept / fmt::format("{}.{}", seed, ExtensionOf(writer->OutputPath())));
      // Kept under the seed's number, because validation comes after the loop, when this seed's
      // report is gone.
      CopyFile(writer->OutputPath(), documents.back());
    }
    const std::string text = TextOf(writer->OutputPath(), GetParam());
    // Comparing whole maps finds a lost record, a doubled one, and one that the condition should
    // have left out.
    EXPECT_EQ(CountTokens(text, 'r'), random.records);
    if (!random.words.empty()) {
      // Compared inside EXPECT_TRUE, so a failure prints this sentence and not two maps of perhaps
      // thousands of words.
      EXPECT_TRUE(CountTokens(text, 'w') == random.words) << "a word is lost or doubled";
    }
    if (!GetParam().pageMark.empty()) {
      // Three pages must each say 3, which gives one entry with the key 3. A page with another
      // total would add a second entry, and a wrong total on all pages would not match the count
      // of page marks.
      EXPECT_THAT(CountTokens(text, 't'),
                  testing::ElementsAre(testing::Key(CountOf(text, GetParam().pageMark))));
    }
  }
  if (!documents.empty()) {
    EXPECT_TRUE(AreValidOpenXml(documents));
  }
}

INSTANTIATE_TEST_SUITE_P(, RandomReports, testing::ValuesIn(kEveryFormat), FormatName);

// The preview places bands by rules of its own, and every export and print from it starts from its pages.
using RandomPreviews = ConversionTest;

TEST_F(RandomPreviews, EndAndLoseNothingAndCountTheirPages) {
  std::string text;
  // From here on, the pages of each preview go into this text, which is emptied for each seed.
  LayOutPreviewsInto(library, text);
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    const RandomReport random(seed);
    text.clear();
    const auto writer = library.CreateWriter("PreviewFile");
    writer->cFORExpression = random.forCondition;
    ASSERT_EQ(writer->Save(random.report.Write()), cnOK) << writer->GetDiagnostics().Failure();
    EXPECT_THAT(Logged(*writer), OnlyCutFooters());
    EXPECT_EQ(CountTokens(text, 'r'), random.records);
    if (!random.words.empty()) {
      EXPECT_TRUE(CountTokens(text, 'w') == random.words) << "a word is lost or doubled";
    }
    // In this text a form feed marks a page.
    EXPECT_THAT(CountTokens(text, 't'), testing::ElementsAre(testing::Key(CountOf(text, "\f"))));
  }
}

}  // namespace
}  // namespace norvex::test
