#pragma once

#include <string>
#include <vector>

namespace norvex::pdf {

// A line of text as the codes of the document's fonts.
struct EncodedText {
  struct Run {
    int font;    // n of the resource /Fn
    size_t end;  // in `codes`
  };

  std::string codes;  // escaped for a literal string; what follows the last run means nothing
  std::vector<Run> runs;
  double width = 0;        // as a fraction of the font size
  bool isComplete = true;  // every character has a glyph
  // The first text of a font that was not to be embedded for which some of its glyphs are.
  bool startsEmbedding = false;
};

}  // namespace norvex::pdf
