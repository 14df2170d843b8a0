// Lines of text. Inside the layout every line break is one line feed.
#pragma once

#include <string>
#include <string_view>

namespace norvex {

class Font;

void UnifyLineBreaks(std::string& text);
void ExpandTabs(std::string& text);

// Breaks the text into lines of at most `width` pixels, after blanks where it can and else inside the word.
std::string Wrap(std::string_view text, const Font& font, double width, bool trimsLines);

int CountLines(std::string_view text);

// How many whole lines of that height there are in `height`.
int LinesIn(double height, double lineHeight);

// Keeps the first `count` lines, at least one, and returns the others.
std::string SplitOffLines(std::string& text, int count);

}  // namespace norvex
