/*
 * Turns the output of a Python script that reads a .docx file into pages of placed shapes.
 */
#include "tests/shared/classes/norvex/word/document_reader.h"

#include "platform/text/strings.h"
#include "tests/support/tools.h"

namespace norvex::test {

std::vector<std::vector<PlacedShape>> ReadDocx(const std::string& path) {
  const std::string lines = OutputOf(
      {"/usr/bin/python3", NORVEX_SOURCE_DIR "tests/shared/classes/norvex/word/read_document.py", path});
  std::vector<std::vector<PlacedShape>> pages;
  for (const std::string_view line : SplitLines(lines)) {
    // A "page" line has to come before the first shape, since shapes are added to the last page.
    if (line == "page") {
      pages.emplace_back();
      continue;
    }
    // The fields are text, left, top and alignment; "|" stands for a line break within the text.
    const auto parts = Split(line, '\t');
    const auto text = [&](int index) { return std::string(parts.at(index)); };
    pages.back().push_back({ReplaceAll(text(0), "|", "\n"), std::stod(text(1)), std::stod(text(2)), text(3)});
  }
  return pages;
}

}  // namespace norvex::test
