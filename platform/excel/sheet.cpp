/*
 * Holds a sheet's merged cells over two axes, converts column widths between characters and
 * points, and refuses ranges that overlap. Inserting changes an axis and the stored ranges
 * together, as both count the same columns or rows; the shapes are not touched.
 */
#include "platform/excel/sheet.h"

#include <algorithm>

#include "platform/text/error.h"

namespace norvex::excel {
namespace {

constexpr double kStandardColumnWidth = 48;
constexpr double kStandardRowHeight = 12.75;
constexpr double kHighestRow = 409.5;
// In a file the padding counts towards the limit.
constexpr double kWidestStoredColumn = kWidestColumn * kDigitPixels * kPointsPerPixel;

// A column has this padding beside its characters. Below one character, the padding shrinks with it.
constexpr double kPaddingPixels = 5;
constexpr double kFirstCharacterPixels = kDigitPixels + kPaddingPixels;

// Both branches meet at one character, 12 pixels. Half a character gives 6 pixels or 4.5 points,
// ten give 75 pixels or 56.25 points.
double PointsOf(double characters) {
  return kPointsPerPixel *
         (characters < 1 ? characters * kFirstCharacterPixels : characters * kDigitPixels + kPaddingPixels);
}

// With an insertion after 4, the range 2 to 4 becomes 2 to 5, and 5 to 6 becomes 6 to 7.
void MakeRoom(int& first, int& last, int insertedAfter) {
  if (first > insertedAfter) ++first;
  if (last >= insertedAfter) ++last;
}

}  // namespace

Sheet::Sheet(std::string sheetName, office::ShapeResources& resources)
    : name(std::move(sheetName)),
      shapes(resources),
      columns_(kStandardColumnWidth, kWidestStoredColumn),
      rows_(kStandardRowHeight, kHighestRow) {}

double Sheet::ColumnWidth(int column) const {
  const double pixels = columns_.Size(column) / kPointsPerPixel;
  return pixels < kFirstCharacterPixels ? pixels / kFirstCharacterPixels
                                        : (pixels - kPaddingPixels) / kDigitPixels;
}

void Sheet::SetColumnWidth(int column, double characters) {
  // 255 characters come to 1790 pixels with the padding, so the axis cuts them to 1785.
  columns_.SetSize(column, PointsOf(characters));
}

void Sheet::InsertColumnAfter(int column) {
  columns_.InsertAfter(column);
  lastFree_.reset();
  for (auto& [range, cell] : cells_) MakeRoom(range.firstColumn, range.lastColumn, column);
}

void Sheet::InsertRowAfter(int row) {
  rows_.InsertAfter(row);
  lastFree_.reset();
  for (auto& [range, cell] : cells_) MakeRoom(range.firstRow, range.lastRow, row);
}

bool Sheet::IsFree(const Range& range) const {
  if (lastFree_ == range) return true;
  if (std::ranges::any_of(cells_, [&](const MergedCell& taken) { return taken.range.Overlaps(range); }))
    return false;
  lastFree_ = range;
  return true;
}

void Sheet::Merge(const Range& range, Cell cell) {
  if (!IsFree(range)) throw Error("{}: the cells {} are taken", name, range.Name());
  cells_.push_back({range, std::move(cell)});
  // The range just taken may be the one remembered as free; if kept, it would pass IsFree() again.
  lastFree_.reset();
}

}  // namespace norvex::excel
