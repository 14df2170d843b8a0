#pragma once

#include <fmt/format.h>

#include "platform/text/strings.h"
#include "tests/support/reports/conversion_test.h"
#include "tests/support/reports/recording_writer.h"

namespace norvex::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Letter paper with the fallback margins: bands start at 18 and must end by 756. A band bar is 15 high.
class LayoutTest : public ConversionTest {
 protected:
  LayoutTest() {
    library.Writers().Register("PDFFile", [](const Host& host, int) { return NewWriter(host); });
  }

  static std::unique_ptr<RecordingWriter> NewWriter(const Host& host) {
    return std::make_unique<RecordingWriter>(host, LayoutRules{});
  }

  // Saves the report and gives its Texts().
  std::vector<std::string> LayOut() {
    EXPECT_EQ(writer->Save(report.Write()), cnOK) << writer->GetDiagnostics().Failure();
    return Texts();
  }

  // The texts of each page in the order of drawing, separated by blanks.
  std::vector<std::string> Texts() const {
    std::vector<std::string> pages;
    for (const auto& rows : writer->pages) {
      std::vector<std::string> texts;
      for (const PreviewRow& row : rows) {
        if (row.IsText()) texts.push_back(row.mSource);
      }
      pages.push_back(fmt::format("{}", fmt::join(texts, " ")));
    }
    return pages;
  }

  // Starts again with a new writer.
  void Renew() {
    writer.reset();
    writer = NewWriter(library.GetHost());
  }

  const PreviewRow& Row(std::string_view start, size_t page = 1) const {
    for (const PreviewRow& row : writer->pages.at(page - 1)) {
      if (row.mSource.starts_with(start)) return row;
    }
    throw Error("page {} has no text {}", page, start);
  }

  std::vector<PreviewRow> Shapes(size_t page = 1) const {
    auto rows = writer->pages.at(page - 1);
    std::erase_if(rows, [](const PreviewRow& row) { return row.IsText(); });
    return rows;
  }

  std::unique_ptr<RecordingWriter> writer = NewWriter(library.GetHost());
};

inline auto About(double length) {
  return testing::DoubleNear(length, 0.01);
}

inline const std::string kThreeLines = "'a' + CHR(13) + CHR(10) + 'b' + CHR(13) + 'c'";

}  // namespace norvex::test
