#include "shared/classes/norvex/engine/text_layout.h"

#include <algorithm>

#include "platform/fonts/font_library.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex {
namespace {

// The start of a text, up to and including its first blank or line break.
struct Word {
  std::string_view text;
  double width = 0;
  double blank = 0;    // the width of the blank that ends it, which takes no room at a line's end
  bool isCut = false;  // it was wider than a line, and this is the piece that fits
};

Word NextWord(std::string_view text, const Font& font, double lineWidth) {
  Word word;
  std::string_view piece;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t character = NextCharacter(text, offset);
    word.width += font.Width(character);
    word.text = text.substr(0, offset);
    if (piece.empty() || Exceeds(lineWidth, word.width)) piece = word.text;
    if (character == ' ') word.blank = font.Width(character);
    if (character == ' ' || character == '\n') break;
    if (Exceeds(word.width, lineWidth)) return {.text = piece, .width = lineWidth, .isCut = true};
  }
  return word;
}

// How wide a line is so far. The blanks at its end take no room unless a word follows them.
struct LineWidth {
  double printed = 0;
  double blanks = 0;

  double With(const Word& word) const { return printed + blanks + word.width - word.blank; }

  void Add(const Word& word) {
    if (word.width > word.blank) {
      printed = With(word);
      blanks = word.blank;
    } else {
      blanks += word.blank;
    }
  }
};

}  // namespace

void UnifyLineBreaks(std::string& text) {
  if (text.find('\r') == std::string::npos) return;
  text = ReplaceAll(text, "\r\n", "\n");
  std::replace(text.begin(), text.end(), '\r', '\n');
}

void ExpandTabs(std::string& text) {
  if (text.find('\t') != std::string::npos) text = ReplaceAll(text, "\t", "    ");
}

std::string Wrap(std::string_view text, const Font& font, double width, bool trimsLines) {
  std::string lines;
  bool lineIsEmpty = true;
  LineWidth line;
  while (!text.empty()) {
    const Word word = NextWord(text, font, width);
    const bool takesRoom = word.width > word.blank;
    if (!lineIsEmpty && takesRoom && (word.isCut || Exceeds(line.With(word), width))) {
      if (trimsLines) lines.resize(TrimRight(lines).size());
      lines += '\n';
      line = {};
    }
    lines += word.text;
    text.remove_prefix(word.text.size());
    lineIsEmpty = word.text.ends_with('\n');
    if (lineIsEmpty) {
      line = {};
    } else {
      line.Add(word);
    }
  }
  if (lines.ends_with('\n')) lines.pop_back();
  return lines;
}

int CountLines(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int LinesIn(double height, double lineHeight) {
  return static_cast<int>(std::clamp((height + kLengthTolerance) / lineHeight, 0.0, 1e9));
}

std::string SplitOffLines(std::string& text, int count) {
  size_t end = text.find('\n');
  for (; count > 1 && end != std::string::npos; --count) end = text.find('\n', end + 1);
  if (end == std::string::npos) return {};
  std::string rest = text.substr(end + 1);
  text.resize(end);
  return rest;
}

}  // namespace norvex
