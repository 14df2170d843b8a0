// What LibreOffice shows of the documents.
#include <algorithm>
#include <map>

#include "platform/fonts/font_library.h"
#include "tests/shared/classes/norvex/word/document_reader.h"
#include "tests/shared/classes/norvex/word/word_fixture.h"
#include "tests/support/office_tools.h"
#include "tests/support/pdf_tools.h"

namespace norvex::test {
namespace {

class WordRendering : public WordTest, public testing::WithParamInterface<int> {
 protected:
  std::string Render(const std::string& reportPath) {
    NewWriter(GetParam());
    EXPECT_EQ(writer_->Save(reportPath), cnOK);
    EXPECT_THAT(Logged(*writer_), testing::IsEmpty());
    EXPECT_TRUE(GetParam() == cnRTF ? testing::AssertionSuccess() : IsValidOpenXml(writer_->OutputPath()));
    return ConvertToPdf(writer_->OutputPath());
  }
};

INSTANTIATE_TEST_SUITE_P(, WordRendering, testing::Values(cnWORD, cnRTF),
                         [](const auto& test) { return test.param == cnRTF ? "Rtf" : "Docx"; });

// Empty when the text begins with a blank.
std::string_view FirstWord(std::string_view text) {
  return text.substr(0, text.find_first_of(" \n\r"));
}

// In any order, since readers differ in the order of texts that stand side by side.
std::string SortedLetters(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  std::ranges::sort(text);
  return text;
}

// The .docx file tells where each text was laid out, whichever format shows it.
TEST_P(WordRendering, TheDemoHasEveryPageAndAllOfItsTextInItsPlace) {
  const std::string demo = WriteDemo(report.Folder().Path());
  NewWriter(cnWORD);
  ASSERT_EQ(writer_->Save(demo), cnOK);
  const auto laidOut = ReadDocx(writer_->OutputPath());
  const std::string pdf = Render(demo);
  const std::vector<std::string> pages = PdfPageTexts(pdf);
  ASSERT_GT(laidOut.size(), 2U);
  ASSERT_EQ(pages.size(), laidOut.size());
  for (size_t page = 0; page < pages.size(); ++page) {
    std::string texts;
    for (const PlacedShape& shape : laidOut[page]) texts += shape.text;
    EXPECT_EQ(SortedLetters(pages[page]), SortedLetters(texts)) << pages[page];
  }
  EXPECT_THAT(pages.back(), testing::HasSubstr(fmt::format("Page {0} of {0}", pages.size())));

  // Every left-aligned text whose first word occurs nowhere else begins where it was laid out.
  std::map<std::string, int> occurrences;
  for (const PdfWord& word : PdfWords(pdf)) ++occurrences[word.text];
  int checked = 0;
  for (size_t page = 0; page < laidOut.size(); ++page) {
    for (const PlacedShape& shape : laidOut[page]) {
      const std::string first(FirstWord(shape.text));
      if (shape.alignment != "left" || occurrences[first] != 1) continue;
      const PdfWord word = FindPdfWord(pdf, first);
      EXPECT_EQ(word.page, static_cast<int>(page) + 1) << first;
      EXPECT_NEAR(word.left, shape.left, 2) << first;
      EXPECT_NEAR(word.top, shape.top, 2) << first;
      ++checked;
    }
  }
  EXPECT_GT(checked, 30);
}

TEST_P(WordRendering, TextsStandWhereTheyWereLaidOutEvenWhenTheyBarelyFit) {
  report.Title(700, {Label("left").At(10, 20), Label("right").At(200, 20).Align(cnALIGN_RIGHT),
                     Label("Large").At(10, 100).Size(200, 45).Font("Times New Roman", 36),
                     Field("'one' + CHR(1) + ' two three'").At(10, 200).Size(28, 12).Stretch(),
                     Field("123456789012").At(200, 300).Size(30, 12).Numeric("999999999999"),
                     Label("other face").At(10, 400).Size(42, 11).Font("Tahoma", 9),
                     Label("low").At(10, 500).Size(100, 4),
                     VerticalLine(32.9473).At(272.25, 321.678).Set("PENSIZE", 4)});
  const std::string pdf = Render(report.Detail(100, {Label("next").At(10, 20)}).Write());
  const double left = writer_->Page().nLeftMargin;
  const double top = writer_->Page().nTopMargin;

  const std::tuple<std::string, int, double, double> starts[] = {
      {"left", 1, 10, 20},   {"Large", 1, 10, 100}, {"one", 1, 10, 200}, {"three", 1, 10, 220.7},
      {"other", 1, 10, 400}, {"low", 1, 10, 500},   {"next", 2, 10, 20}};
  for (const auto& [text, page, x, y] : starts) {
    const PdfWord word = FindPdfWord(pdf, text);
    EXPECT_EQ(word.page, page) << text;
    EXPECT_NEAR(word.left, left + x, 2) << text;
    EXPECT_NEAR(word.top, top + y, 2) << text;
  }
  EXPECT_NEAR(FindPdfWord(pdf, "right").right, left + 400, 2);
  EXPECT_NEAR(FindPdfWord(pdf, "123456789012").right, left + 230, 2);
  EXPECT_NEAR(FindPdfWord(pdf, "face").top, top + 400, 2);
  EXPECT_EQ(RenderedPage(pdf).ColorAt(left + 272.25, top + 324), 0);
}

// Each text sits in a frame a point wider than we measure it ("Employee Phone List" in bold italic Arial 20
// is 202.27 points in 203.27). The reader must not break what the layout put on one line, even where it
// measures the text in a wider face, and each line keeps its alignment in its frame.
TEST_P(WordRendering, ATextTheLayoutPutOnOneLineIsNotBrokenAgain) {
  struct Case {
    std::string text, face;
    int style;
    Alignment alignment;
  };
  const Case cases[] = {{"Employee Phone List", "Arial", 3, cnALIGN_LEFT},
                        {"Total Sales by Employees", "Arial", 3, cnALIGN_CENTER},
                        {"Product Inventory Report", "Arial", 3, cnALIGN_RIGHT},
                        {"Reporte de Clientes", "Tahoma", 1, cnALIGN_LEFT}};
  const auto frameOf = [&](const Case& text) {
    const FontStyle style{.bold = (text.style & 1) != 0, .italic = text.style > 1};
    return library.GetHost().fonts.Find(text.face, 20, style).Width(text.text) * cnPOINTS_PER_PIXELS + 1;
  };
  std::vector<Record> objects;
  for (double top = 20; const Case& text : cases) {
    // A filled frame cannot grow over its neighbours.
    const Record label = Label(text.text)
                             .At(100, top)
                             .Size(frameOf(text), 25)
                             .Font(text.face, 20, text.style)
                             .Align(text.alignment);
    objects.push_back(text.face == "Tahoma" ? label.Fill(255, 255, 0) : label);
    top += 50;
  }
  // Lines that the layout broke stay as it broke them.
  const double fieldWidth = frameOf({"Each line stays", "Arial", 3, cnALIGN_RIGHT});
  objects.push_back(Field("'Each line stays Each line stays'")
                        .At(100, 250)
                        .Size(fieldWidth, 50)
                        .Font("Arial", 20, 3)
                        .Align(cnALIGN_RIGHT)
                        .Fill(255, 255, 0)
                        .Stretch());
  const std::string pdf = Render(report.Title(400, objects).Write());
  const double left = writer_->Page().nLeftMargin + 100;

  for (const Case& text : cases) {
    const PdfWord first = FindPdfWord(pdf, std::string(FirstWord(text.text)));
    const PdfWord last = FindPdfWord(pdf, text.text.substr(text.text.rfind(' ') + 1));
    EXPECT_NEAR(last.top, first.top, 2) << text.text;
    // Where the alignment holds the line: its start, its middle or its end.
    const double share = text.alignment == cnALIGN_LEFT ? 0 : text.alignment == cnALIGN_CENTER ? 0.5 : 1;
    const double held = first.left + (last.right - first.left) * share;
    EXPECT_NEAR(held, left + frameOf(text) * share, 2) << text.text;
  }
  std::vector<PdfWord> firsts, lasts;
  for (const PdfWord& word : PdfWords(pdf)) {
    if (word.text == "Each") firsts.push_back(word);
    if (word.text == "stays") lasts.push_back(word);
  }
  ASSERT_EQ(firsts.size(), 2);
  ASSERT_EQ(lasts.size(), 2);
  for (size_t line = 0; line < 2; ++line) {
    EXPECT_NEAR(lasts[line].top, firsts[line].top, 2) << line;
    EXPECT_NEAR(lasts[line].right, left + fieldWidth, 2) << line;
  }
}

}  // namespace
}  // namespace norvex::test
