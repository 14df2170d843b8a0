// Reading a PDF back with qpdf and poppler. Lengths are points from the top left corner of the page, and
// pages count from 1.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvex::test {

// For EXPECT_TRUE: qpdf finds no fault, and poppler has no complaint.
testing::AssertionResult IsValidPdf(const std::string& path);

// The words of each page from the top down, with single blanks between them.
std::vector<std::string> PdfPageTexts(const std::string& path);

// Width and height.
std::pair<double, double> PdfPageSize(const std::string& path, int page = 1);

struct PdfWord {
  std::string text;
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
};
std::vector<PdfWord> PdfWords(const std::string& path);
// Its first occurrence. The test fails when there is none.
PdfWord FindPdfWord(const std::string& path, const std::string& text);

struct PdfLink {
  std::string address;
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
};
std::vector<PdfLink> PdfLinks(const std::string& path);

// The filled rectangles of a page, as its texts' backgrounds, underlines and strike-outs are drawn.
struct PdfBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
std::vector<PdfBox> PdfFilledBoxes(const std::string& path, int page = 1);

// In reading order, as "Folder @1:0" and "  Entry @2:36": the page, and the top in whole points.
std::vector<std::string> PdfOutlines(const std::string& path);

// Sorted, as "Arial,Bold" or "LiberationSans (subset)".
std::vector<std::string> PdfFonts(const std::string& path);

// A page rendered at one pixel to the point, without smoothing.
class RenderedPage {
 public:
  explicit RenderedPage(const std::string& path, int page = 1);

  int ColorAt(double x, double y) const;  // 0xRRGGBB
  int CountColor(int color, int left, int top, int width, int height) const;
  // The widest run of white pixel columns across the word's box, as a reader that draws some other face at
  // the document's widths leaves between letters.
  int WidestGap(const PdfWord& word) const;

 private:
  int width_ = 0;
  std::string pixels_;
};

}  // namespace norvex::test
