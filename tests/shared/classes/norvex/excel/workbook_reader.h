#pragma once

#include <string>
#include <vector>

namespace norvex::test {

// A cell or a shape. Lengths are points from the sheet's corner, and "|" stands for a line feed.
struct SheetItem {
  std::string kind;  // "number", "text" or "formula" for a cell; "Text Box", "Line" and so on for a shape
  std::string text;
  double left, top, right, bottom;
  double fontSize;
  std::string color, fill, link, numberFormat;
};

struct ReadSheet {
  // "kind text" of every item: the cells in reading order, then the shapes from back to front.
  std::vector<std::string> Contents() const;
  // The first item with that text or, failing that, of that kind. Throws when there is none.
  const SheetItem& operator[](const std::string& textOrKind) const;

  std::string name, setup, rowHeights;
  std::vector<SheetItem> items;
};

// The sheets in the order of their tabs, as openpyxl reads them. The test fails unless the file is valid.
std::vector<ReadSheet> ReadWorkbook(const std::string& path);

}  // namespace norvex::test
