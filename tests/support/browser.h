// Judging HTML pages with a headless Chromium, which lays them out and prints them as a user's browser does.
#pragma once

#include <string>
#include <vector>

namespace norvex::test {

// A text of the page as the browser shows it.
struct ShownText {
  std::string text;    // blanks as blanks, lines joined by line feeds
  int lines = 0;       // as the browser breaks it
  bool isCut = false;  // the element hides part of it
  double width = 0;    // of its widest line, in pixels
  // From the element's left and right edges to the text, in pixels.
  double leftGap = 0, rightGap = 0;
  std::string decoration;  // as the browser computes the element's text-decoration-line
};

// A picture of the page, and whether the browser found its file.
struct ShownPicture {
  std::string source;  // as the page names it
  bool isFound = false;
};

struct ShownPage {
  std::vector<ShownText> texts;
  std::vector<ShownPicture> pictures;
};

// The texts and pictures of an HTML file, in the order of the file, once the browser has loaded it.
ShownPage ShowInBrowser(const std::string& page);

// Prints the HTML file from the browser into a PDF file, with the browser's defaults.
void PrintFromBrowser(const std::string& page, const std::string& pdf);

}  // namespace norvex::test
