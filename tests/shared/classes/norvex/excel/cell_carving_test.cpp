#include "shared/classes/norvex/excel/cell_carving.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/excel/workbook.h"
#include "shared/classes/norvex/excel/sheet_grid.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using excel::Range;
using excel::Sheet;

struct Extent {
  double left, top, right, bottom;

  auto operator<=>(const Extent&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Extent& extent) {
    return out << extent.left << " " << extent.top << " " << extent.right << " " << extent.bottom;
  }
};

Extent ExtentOf(const Sheet& sheet, const Range& range) {
  return {sheet.Columns().End(range.firstColumn - 1), sheet.Rows().End(range.firstRow - 1),
          sheet.Columns().End(range.lastColumn), sheet.Rows().End(range.lastRow)};
}

PlacedObject Field(double left, double top, double width, double height) {
  return {.nObjectType = cnREPOBJ_FIELD, .nTop = top, .nLeft = left, .nWidth = width, .nHeight = height};
}

// Columns are 48 points wide and rows 12.75 high until a cell splits them.
TEST(CellCarving, SplitsOnlyWhereAnEdgeFallsInsideAColumnOrRow) {
  const struct {
    double widthOfA;  // 0 for the standard
    PlacedObject field;
    std::string range;
    Extent extent;
    std::string columns;  // the widths of A, B, C and D afterwards
  } cases[] = {
      {0, Field(0, 30, 48, 12), "A4:A5", {0, 30, 48, 42}, "48 48 48 48"},
      {0, Field(48, 25.5, 96, 12.75), "B3:C3", {48, 25.5, 144, 38.25}, "48 48 48 48"},
      {0, Field(21, 30, 48, 12), "B4:C5", {21, 30, 69, 42}, "21 27 21 27"},
      {100.5, Field(60, 30, 30, 12), "B4:B5", {60, 30, 90, 42}, "60 30 10.5 48"},
      // A field that begins in the first row takes it from its top.
      {0, Field(6, 9, 30, 15), "B1:B2", {6, 0, 36, 15}, "6 30 12 48"},
  };
  for (const auto& [widthOfA, field, name, extent, columns] : cases) {
    SCOPED_TRACE(name);
    excel::Workbook workbook;
    Sheet& sheet = workbook.ActiveSheet();
    if (widthOfA > 0) sheet.SetColumnWidth(1, (widthOfA / 0.75 - 5) / 7);
    const auto range = AddCell(sheet, field);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->Name(), name);
    EXPECT_EQ(ExtentOf(sheet, *range), extent);
    EXPECT_EQ(fmt::format("{} {} {} {}", sheet.Columns().Size(1), sheet.Columns().Size(2),
                          sheet.Columns().Size(3), sheet.Columns().Size(4)),
              columns);
  }
}

// Later cells split the columns and rows of earlier ones, which grow to keep their places and sizes.
TEST(CellCarving, EarlierCellsKeepTheirPlacesWhileLaterOnesCutTheGrid) {
  excel::Workbook workbook;
  Sheet& sheet = workbook.ActiveSheet();
  const PlacedObject fields[] = {Field(30, 30, 120, 12), Field(250.4, 30, 70.1, 6), Field(45, 50, 30, 20.1),
                                 Field(100, 44, 200, 4), Field(0, 80, 400, 12),     Field(30, 30.75, 10, 6)};
  for (const PlacedObject& field : fields) {
    const auto range = AddCell(sheet, field);
    ASSERT_TRUE(range);
    if (sheet.IsFree(*range)) sheet.Merge(*range, {.value = fmt::format("{}", field.nLeft)});
  }
  ASSERT_EQ(sheet.Cells().size(), 5);  // the last one lies inside the first
  for (const auto& [range, cell] : sheet.Cells()) {
    const double left = std::stod(std::get<std::string>(cell.value));
    const PlacedObject& field = *std::ranges::find(fields, left, &PlacedObject::nLeft);
    const CellEdges edges(field);
    EXPECT_EQ(ExtentOf(sheet, range), (Extent{edges.left, edges.top, edges.right, edges.bottom})) << left;
  }
}

}  // namespace
}  // namespace norvex::test
