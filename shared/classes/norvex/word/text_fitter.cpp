/*
 * Enlarges a text box in two steps: its height for the number of lines, then its width for the
 * widest line as measured in a font from the library. The last font found and the verdict on each
 * font's widths are kept between calls, so one fitter serves a run of boxes cheaply.
 */
#include "shared/classes/norvex/word/text_fitter.h"

#include <algorithm>

#include "platform/fonts/font_library.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex {
namespace {

constexpr double kRoundingRoom = 1;  // points
// How much wider than our stand-in the reader's own font may be.
constexpr double kUnknownWidthsFactor = 1.3;

void Widen(office::Shape& box, double width, const word::PageSetup& page) {
  office::Frame& frame = box.frame;
  const double extra = width - frame.width;
  // Half the alignment's number is the share that goes to the left: with 1 and 20 points extra,
  // the left edge moves by 10.
  const double leftShare = static_cast<int>(box.textFrame.alignment) / 2.0;
  const double roomOnTheLeft = std::max(0.0, page.OnPaper(frame).left);
  // Where the paper leaves less room than that, the rest of the extra width ends up on the right.
  frame.left -= std::min(extra * leftShare, roomOnTheLeft);
  frame.width = width;
}

}  // namespace

void TextFitter::Fit(office::Shape& box, const word::PageSetup& page) {
  const std::vector<std::string_view> lines = box.textFrame.Lines();
  box.frame.height = std::max(box.frame.height, static_cast<double>(lines.size()) * box.textFrame.lineHeight);
  if (const double width = WidthNeeded(box, lines); width > box.frame.width) Widen(box, width, page);
}

double TextFitter::WidthNeeded(const office::Shape& box, const std::vector<std::string_view>& lines) {
  const Font& font = FontOf(box.textFrame.font);
  double widest = 0;
  for (const std::string_view line : lines) widest = std::max(widest, font.Width(TrimRight(line)));
  // Room on a mere suspicion is only taken where it covers nothing.
  if (!box.fill.Shows() && !IsMeasuredExactly(font)) widest *= kUnknownWidthsFactor;
  return widest * cnPOINTS_PER_PIXELS + kRoundingRoom;
}

const Font& TextFitter::FontOf(const office::Font& given) {
  const bool isLast = lastFont_ && given.name == lastGiven_.name && given.size == lastGiven_.size &&
                      given.bold == lastGiven_.bold && given.italic == lastGiven_.italic;
  // Colour is not compared, since it does not change a width.
  if (!isLast) {
    lastFont_ = &fonts_.Find(given.name, given.size, {.bold = given.bold, .italic = given.italic});
    lastGiven_ = given;
  }
  return *lastFont_;
}

bool TextFitter::IsMeasuredExactly(const Font& font) {
  const auto [known, isNew] = measuredExactly_.try_emplace(&font);
  if (isNew) known->second = StandInFor(font.GetTypeface().Name()).hasEqualWidths;
  return known->second;
}

}  // namespace norvex
