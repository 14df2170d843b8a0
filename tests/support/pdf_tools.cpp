/*
 * Reads a finished PDF back by running command line tools and parsing what they print. Page texts,
 * sizes, words and fonts come from poppler's programs, links and outlines from qpdf's JSON by way
 * of a Python script, and filled boxes from the page's uncompressed content. The free functions
 * start their programs anew at each call, whereas RenderedPage runs pdftoppm once in its
 * constructor and then answers from the pixels it keeps.
 */
#include "tests/support/pdf_tools.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "platform/text/strings.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

// A failing script is recorded as a test failure without ending the test, so callers still parse
// whatever it printed.
std::string Query(const std::string& path, const std::string& what) {
  const std::string objects = OutputOf({"qpdf", "--json=2", path});
  const Outcome outcome =
      RunProgram({"python3", NORVEX_SOURCE_DIR "tests/support/pdf_query.py", what}, objects);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return outcome.out;
}

}  // namespace

testing::AssertionResult IsValidPdf(const std::string& path) {
  const Outcome check = RunProgram({"qpdf", "--check", path});
  if (check.status != 0) return testing::AssertionFailure() << check.out << check.err;
  // Rendering makes poppler interpret the pages' content, and 4 dots per inch keeps that cheap.
  // Poppler can complain on its error stream and still exit with 0, so text there fails the check
  // too.
  const Outcome reading = RunProgram({"pdftoppm", "-r", "4", path});
  if (reading.status != 0 || !reading.err.empty()) return testing::AssertionFailure() << reading.err;
  return testing::AssertionSuccess();
}

std::vector<std::string> PdfPageTexts(const std::string& path) {
  std::istringstream pages(OutputOf({"pdftotext", "-layout", path, "-"}));
  std::vector<std::string> texts;
  // pdftotext ends each page with a form feed, so a blank page still yields an entry, an empty
  // one.
  for (std::string page; std::getline(pages, page, '\f');) {
    std::string& text = texts.emplace_back();
    std::istringstream words(page);
    for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
  }
  return texts;
}

std::pair<double, double> PdfPageSize(const std::string& path, int page) {
  const std::string number = std::to_string(page);
  const std::string info = OutputOf({"pdfinfo", "-f", number, "-l", number, path});
  std::pair<double, double> size;
  std::string skipped;
  // From "1 size: 595 x 842 pts" this skips "1" and "size:", reads 595, skips "x" and reads 842.
  // Without such a line, substr throws std::out_of_range.
  std::istringstream(info.substr(info.find(number + " size:"))) >> skipped >> skipped >> size.first >>
      skipped >> size.second;
  return size;
}

std::vector<PdfWord> PdfWords(const std::string& path) {
  // The enumerators without a value count on from kLeft, so top, width and height are columns 7, 8
  // and 9.
  enum Column { kLevel = 0, kPage = 1, kLeft = 6, kTop, kWidth, kHeight, kText = 11 };
  const std::string table = OutputOf({"pdftotext", "-tsv", path, "-"});
  std::vector<PdfWord> words;
  for (const std::string_view line : SplitLines(table)) {
    const auto cells = Split(line, '\t');
    // Level 5 marks a word. The comparison also drops the heading row before std::stod could throw
    // on its names.
    if (cells[kLevel] != "5") continue;
    const auto number = [&](Column column) { return std::stod(std::string(cells.at(column))); };
    words.push_back({std::string(cells.at(kText)), static_cast<int>(number(kPage)), number(kLeft),
                     number(kTop), number(kLeft) + number(kWidth), number(kTop) + number(kHeight)});
  }
  return words;
}

PdfWord FindPdfWord(const std::string& path, const std::string& text) {
  for (const PdfWord& word : PdfWords(path)) {
    if (word.text == text) return word;
  }
  ADD_FAILURE() << path << " does not hold the word " << text;
  return {};
}

std::vector<PdfLink> PdfLinks(const std::string& path) {
  std::istringstream lines(Query(path, "links"));
  std::vector<PdfLink> links;
  // The fields are separated by white space, so an address must not contain any. The loop ends at
  // the first incomplete link.
  for (PdfLink link;
       lines >> link.address >> link.page >> link.left >> link.top >> link.right >> link.bottom;) {
    links.push_back(link);
  }
  return links;
}

std::vector<PdfBox> PdfFilledBoxes(const std::string& path, int page) {
  // The content of the page alone, uncompressed, in the page's own coordinates.
  const std::string number = std::to_string(page);
  const std::string content =
      OutputOf({"qpdf", "--qdf", "--object-streams=disable", "--empty", "--pages", path, number, "--", "-"});
  const double height = PdfPageSize(path, page).second;
  // Matches only a rectangle whose path is filled by the very next operator, so stroked ones are
  // passed over.
  const std::regex box(R"((-?[\d.]+) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+) re\nf\n)");
  std::vector<PdfBox> boxes;
  for (auto found = std::sregex_iterator(content.begin(), content.end(), box);
       found != std::sregex_iterator(); ++found) {
    const auto number = [&](size_t group) { return std::stod((*found)[group].str()); };
    // PDF counts y from the bottom, and a height may be negative. On a page 842 high, "72 700 100
    // -12 re" has edges at 700 and 688, which become top 142 and bottom 154.
    const double left = number(1);
    const double y = number(2);
    const double other = y + number(4);
    boxes.push_back({left, height - std::max(y, other), left + number(3), height - std::min(y, other)});
  }
  return boxes;
}

std::vector<std::string> PdfOutlines(const std::string& path) {
  const std::string text = Query(path, "outlines");
  const auto lines = SplitLines(text);
  return {lines.begin(), lines.end()};
}

std::vector<std::string> PdfFonts(const std::string& path) {
  const std::string table = OutputOf({"pdffonts", path});
  const auto lines = SplitLines(table);
  std::vector<std::string> fonts;
  // The first two lines are the column names and a row of dashes.
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string name(lines[i].substr(0, lines[i].find(' ')));
    const bool isSubset = lines[i].find(" yes yes ") != std::string_view::npos;
    // A subset's name carries a tag, so "ABCDEF+Arial" becomes "Arial (subset)". Without a plus
    // sign, npos + 1 wraps to 0 and the name stays whole.
    fonts.push_back(isSubset ? name.substr(name.find('+') + 1) + " (subset)" : name);
  }
  std::ranges::sort(fonts);
  return fonts;
}

RenderedPage::RenderedPage(const std::string& path, int page) {
  const std::string number = std::to_string(page);
  const std::string file =
      OutputOf({"pdftoppm", "-r", "72", "-aa", "no", "-aaVector", "no", "-f", number, "-l", number, path});
  std::string magic;
  size_t height = 0;
  std::istringstream(file.substr(0, 32)) >> magic >> width_ >> height;
  // The pixels, three bytes each, are taken from the end, so the header's exact length does not
  // matter.
  pixels_ = file.substr(file.size() - height * width_ * 3);
}

int RenderedPage::ColorAt(double x, double y) const {
  // Coordinates are cut down to whole pixels. x must stay below the page's width, since a larger
  // one lands in the next row.
  const size_t offset = (static_cast<size_t>(y) * width_ + static_cast<size_t>(x)) * 3;
  int color = 0;
  for (size_t i = 0; i < 3; ++i) color = color << 8 | static_cast<unsigned char>(pixels_.at(offset + i));
  return color;
}

int RenderedPage::CountColor(int color, int left, int top, int width, int height) const {
  int count = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) count += ColorAt(x, y) == color;
  }
  return count;
}

int RenderedPage::WidestGap(const PdfWord& word) const {
  constexpr int kPaper = 0xFFFFFF;
  const int top = static_cast<int>(word.top);
  const int height = static_cast<int>(word.bottom) - top;
  int widest = 0;
  for (int x = static_cast<int>(word.left), gap = 0; x < word.right; ++x) {
    // One pixel of another colour in the column resets the run, so white, white, ink, white gives
    // 2.
    gap = CountColor(kPaper, x, top, 1, height) == height ? gap + 1 : 0;
    widest = std::max(widest, gap);
  }
  return widest;
}

}  // namespace norvex::test
