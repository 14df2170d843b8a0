/*
 * Checks column names, sizes and merged ranges on a sheet in memory, then the text of a saved
 * workbook through the XML inside it. Columns and rows count from one, and a Range lists first
 * column, first row, last column and last row, so {2, 1, 2, 2} is B1:B2.
 */
#include "platform/excel/workbook.h"
#include "platform/files/file.h"
#include "tests/support/office_tools.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using excel::Sheet;
using excel::Workbook;

// After Z comes AA, as no letter means zero: 702 is 26 * 26 + 26, hence ZZ, and 703 starts three
// letters.
TEST(Sheet, ColumnsAreLetteredWithoutAZeroDigit) {
  const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},    {52, "AZ"},
                                               {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [column, name] : cases) EXPECT_EQ(excel::GetColumnName(column), name);
}

TEST(Sheet, SizesAreWholePixelsWithinExcelsLimits) {
  Workbook workbook;
  Sheet& sheet = workbook.ActiveSheet();
  EXPECT_NEAR(sheet.ColumnWidth(7), 8.43, 0.005);
  // A character takes 7 pixels plus 5 of padding, and a pixel is 0.75 points. So 10.1 gives 75.7,
  // rounded to 76 pixels: 57 points, or (76 - 5) / 7 = 10.14 characters.
  const struct {
    double asked, characters, points;
  } cases[] = {{10, 10, 56.25}, {10.1, 10.14, 57}, {0.5, 0.5, 4.5}, {-1, 0, 0}, {1e9, 254.29, 1338.75}};
  for (const auto& [asked, characters, points] : cases) {
    sheet.SetColumnWidth(2, asked);
    EXPECT_NEAR(sheet.ColumnWidth(2), characters, 0.005) << asked;
    // The columns on either side keep the default of 64 pixels, 48 points.
    EXPECT_EQ(sheet.Columns().End(3), 48 + points + 48) << asked;
  }
  sheet.SetRowHeight(1, 10);
  sheet.SetRowHeight(2, 1000);
  // 10 points are 13.3 pixels, cut to 13 or 9.75 points; 1000 stops at the limit; the third row
  // keeps its default.
  EXPECT_EQ(sheet.Rows().End(3), 9.75 + 409.5 + 12.75);
}

TEST(Sheet, InsertsMoveAndWidenRangesWhichNeverOverlap) {
  Workbook workbook;
  Sheet& sheet = workbook.ActiveSheet();
  for (const excel::Range range : {excel::Range{1, 1, 1, 1}, {2, 1, 2, 2}, {3, 3, 4, 3}, {1, 4, 4, 4}})
    sheet.Merge(range, {});
  const excel::Range c2{3, 2, 3, 2};
  EXPECT_TRUE(sheet.IsFree(c2));
  // A range that ends at the insertion grows, as B1:B2 does to B1:C3; one beyond it moves, as
  // C3:D3 does to D4:E4.
  sheet.InsertColumnAfter(2);
  sheet.InsertRowAfter(2);
  std::vector<std::string> names;
  for (const auto& merged : sheet.Cells()) names.push_back(merged.range.Name());
  EXPECT_THAT(names, testing::ElementsAre("A1:A1", "B1:C3", "D4:E4", "A5:E5"));
  EXPECT_THAT([&] { sheet.Merge({3, 3, 3, 4}, {}); }, FailsWith("C3:C4"));
  EXPECT_THAT([&] { sheet.Merge(c2, {}); }, FailsWith("C2:C2"));  // B1:B2 has grown over it

  const excel::Range f1{6, 1, 6, 1};
  ASSERT_TRUE(sheet.IsFree(f1));
  sheet.Merge(f1, {});
  EXPECT_FALSE(sheet.IsFree(f1));
  EXPECT_THAT([&] { sheet.Merge(f1, {}); }, FailsWith("F1:F1"));
}

TEST(Sheet, TextIsGuardedAgainstExcelsOwnReadingOfIt) {
  const TemporaryFolder folder;
  const std::string path = folder / "book.xlsx";
  Workbook workbook;
  // `_x0041_` would be read as an escaped A, so its first underscore is escaped itself; `_xyz_` is
  // no escape and stays. The quote prefix keeps the leading equals sign from starting a formula.
  workbook.ActiveSheet().Merge({}, {.value = "=a_x0041_b_xyz_"});
  workbook.SaveAs(path);
  EXPECT_TRUE(IsValidOpenXml(path));
  EXPECT_THAT(ZipMember(path, "xl/worksheets/sheet1.xml"), testing::HasSubstr(">=a_x005F_x0041_b_xyz_<"));
  EXPECT_THAT(ZipMember(path, "xl/styles.xml"), testing::HasSubstr(R"(quotePrefix="1")"));
}

}  // namespace
}  // namespace norvex::test
