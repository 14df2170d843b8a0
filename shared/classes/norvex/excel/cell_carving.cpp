#include "shared/classes/norvex/excel/cell_carving.h"

#include <utility>

#include "shared/classes/norvex/excel/sheet_grid.h"

namespace norvex {
namespace {

// Where an edge cuts a column or row in two.
struct Cut {
  Cut(const excel::Axis& axis, double edge)
      : index(axis.IndexAt(edge)), before(edge - axis.End(index - 1)), after(axis.End(index) - edge) {}

  int index;
  double before;  // 0 when the edge is a border already
  double after;
};

void SplitColumnAt(excel::Sheet& sheet, double edge) {
  const Cut cut(sheet.Columns(), edge);
  if (cut.before == 0) return;
  sheet.InsertColumnAfter(cut.index);
  AdjustWidth(sheet, cut.index, cut.before);
  AdjustWidth(sheet, cut.index + 1, cut.after);
}

void SplitRowAt(excel::Sheet& sheet, double edge) {
  const Cut cut(sheet.Rows(), edge);
  if (cut.before == 0) return;
  sheet.InsertRowAfter(cut.index);
  sheet.SetRowHeight(cut.index, cut.before);
  sheet.SetRowHeight(cut.index + 1, cut.after);
}

}  // namespace

std::optional<excel::Range> AddCell(excel::Sheet& sheet, const PlacedObject& field) {
  CellEdges edges(field);
  // A field that begins in the first row takes it whole.
  if (edges.top <= sheet.Rows().End(1)) edges.bottom -= std::exchange(edges.top, 0);
  for (const double edge : {edges.left, edges.right}) SplitColumnAt(sheet, edge);
  for (const double edge : {edges.top, edges.bottom}) SplitRowAt(sheet, edge);
  return RangeWithin(sheet, edges);
}

}  // namespace norvex
