/*
 * Writes drawing calls as PDF operators into one string per layer, and remembers the pen, fill,
 * font and text position last written. Lines, boxes and images close an open text object first,
 * since paths and saved states may not stand inside one, while consecutive plain texts share one.
 * The remembered pen and fill begin at the PDF's own defaults, which is right for each layer only
 * because FinishInto wraps it in q and Q.
 */
#include "platform/pdf/layer.h"

#include "platform/pdf/numbers.h"

namespace norvex::pdf {
namespace {

// How far from the corner the control points of a quarter circle lie, as a share of the radius.
constexpr double kArcInset = 1 - 0.5523;

// A point moves right by 0.21 of its height above the baseline, a lean of about 12 degrees.
constexpr double kFeignedSlant = 0.21;
constexpr double kFeignedStroke = 0.03;  // of the font size

}  // namespace

void Layer::DrawLine(Point from, Point to, const Pen& pen) {
  EndText();
  UsePen(pen);
  Write({from.x, from.y}, "m");
  Write({to.x, to.y}, "l S");
}

void Layer::DrawBox(const Rect& box, double radius, Paint paint, const Pen& pen, Rgb fill) {
  EndText();
  if (paint != Paint::kFill) UsePen(pen);
  if (paint != Paint::kOutline) UseFill(fill);
  // Half the shorter side is the limit, or opposite corners would overlap: a box of 100 by 12 gets
  // at most 6.
  radius = std::min({radius, box.width / 2, box.height / 2});
  if (radius > 0) {
    AddRoundedPath(box, radius);
  } else {
    Write({box.left, box.top, box.width, -box.height}, "re");
  }
  Write({}, paint == Paint::kOutline ? "S" : paint == Paint::kFill ? "f" : "B");
}

void Layer::DrawImage(const Rect& box, int image, const std::optional<Rect>& clip) {
  // A matrix without area is an error to some readers.
  if (Thousandths(box.width) <= 0 || Thousandths(box.height) <= 0) return;
  EndText();
  Write({}, "q");
  // The clipping path lasts as long as the saved state.
  if (clip) Write({clip->left, clip->top, clip->width, -clip->height}, "re W n");
  // An image fills the unit square, so the matrix scales that to the box and puts its origin at
  // the lower left corner.
  Write({box.width, 0, 0, box.height, box.left, box.top - box.height}, "cm");
  Write({}, "/I" + std::to_string(image) + " Do Q");
}

void Layer::DrawText(Point baseline, const EncodedText& text, const TextStyle& style) {
  if (text.runs.empty()) return;
  UseFill(style.color);
  if (style.feigned != FontStyle{}) return DrawFeignedText(baseline, text, style);
  MoveText(baseline);
  ShowText(text, style.size);
}

void Layer::FinishInto(std::string& page) {
  if (content_.empty()) return;
  EndText();
  page.append("q\n").append(content_).append("Q\n");
}

void Layer::Write(std::initializer_list<double> operands, std::string_view name) {
  for (const double operand : operands) {
    AppendThousandths(content_, Thousandths(operand));
    content_ += ' ';
  }
  content_ += name;
  content_ += '\n';
}

void Layer::UsePen(const Pen& pen) {
  if (pen.color != pen_.color) Write({pen.color.red, pen.color.green, pen.color.blue}, "RG");
  if (pen.width != pen_.width) Write({pen.width}, "w");
  if (pen.dash != pen_.dash) {
    // The bracket is written apart because Write puts operands before the name: a dash of 3 and 2
    // gives "[3 2 ] 0 d", and a solid line "[] 0 d".
    content_ += '[';
    if (pen.dash.first > 0) {
      Write({pen.dash.first, pen.dash.second}, "] 0 d");
    } else {
      Write({}, "] 0 d");
    }
  }
  pen_ = pen;
}

void Layer::UseFill(Rgb color) {
  if (color != fill_) Write({color.red, color.green, color.blue}, "rg");
  fill_ = color;
}

void Layer::UseFont(int font, double size) {
  // Font numbers start at 1, so the first text of a layer always writes its font.
  if (font == font_ && size == fontSize_) return;
  content_.append("/F").append(std::to_string(font)) += ' ';
  Write({size}, "Tf");
  font_ = font;
  fontSize_ = size;
}

// Runs clockwise from the left end of the top edge. With radius 10 the inset is 4.477, so a corner
// at (100, 50) curves from (90, 50) to (100, 40) by way of (95.523, 50) and (100, 45.523).
void Layer::AddRoundedPath(const Rect& box, double radius) {
  const double left = box.left;
  const double right = box.left + box.width;
  const double top = box.top;
  const double bottom = box.top - box.height;
  const double inset = radius * kArcInset;
  Write({left + radius, top}, "m");
  Write({right - radius, top}, "l");
  Write({right - inset, top, right, top - inset, right, top - radius}, "c");
  Write({right, bottom + radius}, "l");
  Write({right, bottom + inset, right - inset, bottom, right - radius, bottom}, "c");
  Write({left + radius, bottom}, "l");
  Write({left + inset, bottom, left, bottom + inset, left, bottom + radius}, "c");
  Write({left, top - radius}, "l");
  Write({left, top - inset, left + inset, top, left + radius, top}, "c h");
}

// Bold comes from outlining the letters in their own colour, with a line of 0.3 points at size 10.
// The rendering mode outlasts ET, so it goes back to 0 here, or later plain text would be outlined
// too.
void Layer::DrawFeignedText(Point baseline, const EncodedText& text, const TextStyle& style) {
  EndText();
  if (style.feigned.bold) UsePen({.color = style.color, .width = style.size * kFeignedStroke});
  Write({}, style.feigned.bold ? "BT 2 Tr" : "BT");
  Write({1, 0, style.feigned.italic ? kFeignedSlant : 0, 1, baseline.x, baseline.y}, "Tm");
  ShowText(text, style.size);
  Write({}, "0 Tr ET");
}

// Moves are relative, which makes the rows of a report alike and so compress well.
void Layer::MoveText(Point baseline) {
  if (!inText_) {
    Write({}, "BT");
    inText_ = true;
    textX_ = textY_ = 0;
  }
  const int64_t x = Thousandths(baseline.x);
  const int64_t y = Thousandths(baseline.y);
  // Td counts from the start of the previous text, not from its end: after one at (50, 700), a
  // text at (50, 688) writes "0 -12 Td".
  AppendThousandths(content_, x - std::exchange(textX_, x));
  content_ += ' ';
  AppendThousandths(content_, y - std::exchange(textY_, y));
  content_ += " Td ";
}

void Layer::ShowText(const EncodedText& text, double size) {
  size_t start = 0;
  for (const EncodedText::Run& run : text.runs) {
    UseFont(run.font, size);
    content_ += '(';
    content_.append(text.codes.data() + start, run.end - start).append(")Tj\n");
    start = run.end;
  }
}

void Layer::EndText() {
  if (std::exchange(inText_, false)) Write({}, "ET");
}

}  // namespace norvex::pdf
