/*
 * Lays out one page of the full plain layout: the objects' edges become borders of columns and
 * rows, then shapes and after them texts go onto the sheet. Edges are collected in ordered sets,
 * which drop duplicates, and are turned into sizes one after the other. Grid, shapes and texts
 * must follow in this order, because a text finds its cells by the borders and its colour by the
 * boxes already drawn.
 */
#include "shared/classes/norvex/excel/page_grid.h"

#include <algorithm>
#include <set>

#include "shared/classes/norvex/excel/sheet_grid.h"

namespace norvex {
namespace {

using Edges = std::set<double>;

Edges ColumnEdges(std::span<const PlacedObject> objects) {
  Edges anColumn;
  for (const PlacedObject& object : objects) {
    const CellEdges edges(object);
    anColumn.insert({edges.left, edges.right});
  }
  // A shape on the last border reaches into the next column. That is printed whole and would shrink the page.
  if (!anColumn.empty()) anColumn.insert(*anColumn.rbegin() + 2 * excel::kPointsPerPixel);
  return anColumn;
}

// Rows follow the texts alone, since shapes float and need no row border.
Edges TextEdges(std::span<const PlacedObject> objects) {
  Edges anRow;
  for (const PlacedObject& object : objects) {
    if (const CellEdges edges(object); object.IsText()) anRow.insert({edges.top, edges.bottom});
  }
  return anRow;
}

// Sizes one column or row after the other, so that each edge becomes a border and none exceeds `largest`.
void FollowEdges(const Edges& edges, double largest, auto setSize) {
  int index = 0;
  double reached = 0;
  for (const double edge : edges) {
    // A gap larger than `largest` is split: with a limit of 100, edges at 30 and 280 give the
    // sizes 30, 100, 100 and 50.
    while (reached < edge) {
      const double size = std::min(edge - reached, largest);
      setSize(++index, size);
      reached += size;
    }
  }
}

void ApplyGrid(excel::Sheet& sheet, std::span<const PlacedObject> objects) {
  FollowEdges(ColumnEdges(objects), sheet.Columns().LargestSize(),
              [&](int column, double width) { AdjustWidth(sheet, column, width); });
  FollowEdges(TextEdges(objects), sheet.Rows().StandardSize(),
              [&](int row, double height) { sheet.SetRowHeight(row, height); });
}

void AdjustLeftWidth(PlacedObject& shape) {
  const CellEdges edges(shape);
  shape.nLeft = edges.left;
  shape.nWidth = edges.right - edges.left;
}

// `object` is a copy, so snapping it leaves the caller's page as it was. Top and height stay
// unsnapped, as rows do not follow shapes.
void InsertShape(const SheetPainter& painter, PlacedObject object, PageSource source) {
  const bool isLine = object.nObjectType == cnREPOBJ_LINE;
  if (isLine || (object.nObjectType == cnREPOBJ_BOX && source == PageSource::kPreview))
    AdjustLeftWidth(object);
  painter.Draw(object);
}

void AddCellPlainExcelFull(const SheetPainter& painter, const PlacedObject& text) {
  painter.PutInCell(text, RangeWithin(painter.Sheet(), CellEdges(text)));
}

}  // namespace

void DrawFullPlainPage(const SheetPainter& painter, std::span<const PlacedObject> objects,
                       PageSource source) {
  ApplyGrid(painter.Sheet(), objects);
  for (const PlacedObject& object : objects) {
    if (!object.IsText()) InsertShape(painter, object, source);
  }
  for (const bool numbers : {true, false}) {
    for (const PlacedObject& object : objects) {
      if (object.IsText() && object.lNumeric == numbers) AddCellPlainExcelFull(painter, object);
    }
  }
}

}  // namespace norvex
