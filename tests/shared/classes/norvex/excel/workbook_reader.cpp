/*
 * Reads a saved workbook back for tests by running a Python script and parsing its tab-separated
 * output. A "sheet" line starts a new ReadSheet and each other line adds an item to the latest
 * one, so a sheet's line must come before its items. Tests then list the items with Contents or
 * fetch one by its text or kind.
 */
#include "tests/shared/classes/norvex/excel/workbook_reader.h"

#include "platform/text/strings.h"
#include "tests/support/office_tools.h"
#include "tests/support/tools.h"

namespace norvex::test {

std::vector<std::string> ReadSheet::Contents() const {
  std::vector<std::string> contents;
  // Trim removes the blank that an item without text would leave after its kind.
  for (const SheetItem& item : items) contents.emplace_back(Trim(item.kind + " " + item.text));
  return contents;
}

const SheetItem& ReadSheet::operator[](const std::string& textOrKind) const {
  for (const SheetItem& item : items) {
    if (item.text == textOrKind || item.kind == textOrKind) return item;
  }
  throw Error("no {} among {}", textOrKind, testing::PrintToString(Contents()));
}

std::vector<ReadSheet> ReadWorkbook(const std::string& path) {
  // This check does not stop the function, so an invalid file fails the test and is still read.
  EXPECT_TRUE(IsValidOpenXml(path));
  const std::string lines = OutputOf(
      {"/usr/bin/python3", NORVEX_SOURCE_DIR "tests/shared/classes/norvex/excel/read_workbook.py", path});
  std::vector<ReadSheet> sheets;
  for (const std::string_view line : SplitLines(lines)) {
    const auto parts = Split(line, '\t');
    // A line with too few fields throws at at(), and a field that starts with no number throws in
    // stod.
    const auto text = [&](int index) { return std::string(parts.at(index)); };
    const auto number = [&](int index) { return std::stod(text(index)); };
    if (text(0) == "sheet") {
      sheets.push_back({text(1), text(2), text(3)});
    } else {
      sheets.back().items.push_back({text(0), text(1), number(2), number(3), number(4), number(5), number(6),
                                     text(7), text(8), text(9), text(10)});
    }
  }
  return sheets;
}

}  // namespace norvex::test
