// What designers build from the engine's rules prints as they designed it, in every format.
#include "tests/shared/classes/norvex/every_writer/every_writer.h"

namespace norvex::test {
namespace {

constexpr int kTitleWords = 2500;
constexpr int kRecords = 6;

// A title text longer than a page; in each record, a label on every other row, and a stack of a black box, a
// white box over it and two labels on that, all below a growing text.
std::string WriteDesignedReport(ReportBuilder& report) {
  std::string memo;
  for (int word = 1; word <= kTitleWords; ++word) memo += Token('w', word) + ' ';
  std::vector<std::vector<Value>> rows;
  for (int id = 1; id <= kRecords; ++id) rows.push_back({id, id == 1 ? memo : ""});
  const auto once = [](const Record& object) {
    return object.Set("SUPALWAYS", false).Set("SUPRPCOL", 0).When("MOD(id, 2) = 1");
  };
  report.Rows("ID:I NOTES:M", rows).Title(20, {Field("notes").Stretch()});
  report.Detail(60, {once(Box(500, 60).Fill(230, 230, 230)), Field("'a' + CHR(13) + 'b'").Stretch(),
                     once(Label(Token('o', 1))).At(300, 0), Box(200, 30).Fill(0, 0, 0).Float().At(2, 22),
                     Box(200, 30).Fill(255, 255, 255).Float().At(0, 20),
                     Label(Token('s', 1)).Float().At(5, 24), Label(Token('s', 2)).Float().At(100, 24)});
  return report.Write();
}

void ExpectAsDesigned(const std::string& text, bool keepsDrawingOrder, bool hasLabels) {
  std::map<int, int> eachWordOnce;
  for (int word = 1; word <= kTitleWords; ++word) eachWordOnce[word] = 1;
  EXPECT_TRUE(CountTokens(text, 'w') == eachWordOnce) << "a word of the title is lost or doubled";
  if (!hasLabels) return;
  EXPECT_EQ(CountTokens(text, 'o'), (std::map<int, int>{{1, kRecords / 2}}));
  if (!keepsDrawingOrder) return;
  std::vector<int> stacked;
  for (int record = 1; record <= kRecords; ++record) stacked.insert(stacked.end(), {1, 2});
  EXPECT_EQ(TokensIn(text, 's'), stacked);
}

using DesignedReports = EveryWriter;

TEST_P(DesignedReports, PrintAsDesigned) {
  const auto writer = NewWriter(GetParam());
  ASSERT_EQ(writer->Save(WriteDesignedReport(report)), cnOK) << writer->GetDiagnostics().Failure();
  EXPECT_THAT(Logged(*writer), testing::IsEmpty());
  // A grid of cells holds its texts by their places, and the data file only the fields.
  const bool isGrid = GetParam().plainExcel || GetParam().fullPlainExcel;
  ExpectAsDesigned(TextOf(writer->OutputPath(), GetParam()), !isGrid, GetParam().fileType != cnXML);
}

INSTANTIATE_TEST_SUITE_P(, DesignedReports, testing::ValuesIn(kEveryFormat), FormatName);

using DesignedPreviews = ConversionTest;

TEST_F(DesignedPreviews, PrintAsDesigned) {
  std::string text;
  LayOutPreviewsInto(library, text);
  const auto writer = library.CreateWriter("PreviewFile");
  ASSERT_EQ(writer->Save(WriteDesignedReport(report)), cnOK) << writer->GetDiagnostics().Failure();
  EXPECT_THAT(Logged(*writer), testing::IsEmpty());
  ExpectAsDesigned(text, true, true);
}

}  // namespace
}  // namespace norvex::test
