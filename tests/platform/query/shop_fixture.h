#pragma once

#include <fmt/core.h>

#include <string>

#include "platform/files/file.h"
#include "platform/query/query_engine.h"
#include "platform/text/strings.h"
#include "tests/support/table_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {

struct ShopTable {
  std::string name;
  std::string columns;
  Rows rows;
};

// A run time with three small tables on its search path. They hold nulls, duplicates and rows without
// partners.
class ShopFixture : public testing::Test {
 protected:
  ShopFixture() {
    for (const ShopTable& table : tables_)
      WriteTable(folder_ / (table.name + ".dbf"), table.columns, table.rows);
    runtime_.searchPath = folder_.Path();
  }

  // As the sqlite3 program writes it, but null is "-" and numbers have no trailing zeros.
  static std::string TextOf(const Value& value) {
    if (value.IsNull()) return "-";
    if (value.IsLogical()) return value.AsLogical() ? "1" : "0";
    return value.IsText() ? std::string(TrimRight(value.AsText())) : fmt::format("{:.12g}", value.AsDouble());
  }

  // The rows of the selected work area, one a line.
  std::string Shown() {
    WorkArea& area = *runtime_.Session().Selected();
    std::string text;
    for (area.GoTop(); !area.Eof(); area.Skip(1)) {
      for (size_t i = 0; i < area.GetTable().Columns().size(); ++i) text += TextOf(area.Field(i)) + '|';
      text.back() = '\n';
    }
    return text;
  }

  std::string RowsOf(const std::string& query) {
    runtime_.Run(query + " INTO CURSOR result");
    return Shown();
  }

  const std::vector<ShopTable> tables_ = {
      {"customers",
       "ID:I NAME:C8 CITY:C8? BOSS:I?",
       {{1, "Ash", "Oslo", Null{}},
        {2, "Birch", "Bern", 1},
        {3, "Cedar", "Oslo", 1},
        {4, "Élm", Null{}, 3},
        {5, "F_r", "Rome", 9}}},
      {"orders",
       "ID:I CUSTOMER:N4? AMOUNT:N8.2?",
       {{10, 1, Number{10.25, 2}},
        {11, 2, 5},
        {12, 1, Number{0.1, 2}},
        {13, 3, Null{}},
        {14, Null{}, 7},
        {15, 8, 5},
        {16, 1, Number{0.2, 2}}}},
      {"items",
       "SALE:I PART:C4 QTY:I",
       {{10, "nut", 2}, {10, "bolt", 3}, {11, "nut", 1}, {13, "gear", 4}, {99, "nut", 2}, {10, "nut", 2}}},
      // Keys that group and sort in ways of their own: empty, blank and padded texts, texts of mixed case and
      // ones that differ only past their 16th character, negative, fractional and huge numbers.
      {"marks",
       "ID:I WORD:C20? WHOLE:N18? PART:N9.2? ONE:I",
       {{1, "ab", 7, Number{0.5, 2}, 1},
        {2, "ab  ", -1, Number{-0.5, 2}, 1},
        {3, "Ab", Number{999999999999.0}, Number{2.25, 2}, 1},
        {4, "AB", Number{-999999999999.0}, Number{-0.5, 2}, 1},
        {5, "", 0, 0, 1},
        {6, "   ", 7, Null{}, 1},
        {7, Null{}, Null{}, Number{0.1, 2}, 1},
        {8, "abcdefghijklmnopq", -1, Number{0.5, 2}, 1},
        {9, "abcdefghijklmnopA", Number{1e15}, Number{2.25, 2}, 1},
        {10, "abcdefghijklmnop", Number{999999999999.0}, Null{}, 1},
        {11, "abc", Number{-999999999999.0}, Number{99999.99, 2}, 1},
        {12, "a", 7, Number{-99999.99, 2}, 1},
        {13, "abcdefghijklmnopq", Null{}, Number{0.1, 2}, 1}}}};
  TemporaryFolder folder_;
  Runtime runtime_{MakeQueryEngine()};
};

}  // namespace norvex::test
