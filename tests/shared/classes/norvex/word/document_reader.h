#pragma once

#include <string>
#include <vector>

namespace norvex::test {

// A shape as the file places it: points from the corner of the paper, and "\n" between the lines of a text.
struct PlacedShape {
  std::string text;  // empty but for a text box
  double left, top;
  std::string alignment;  // "left", "center" or "right"
};

// The pages of a .docx file, each with its shapes from back to front.
std::vector<std::vector<PlacedShape>> ReadDocx(const std::string& path);

}  // namespace norvex::test
