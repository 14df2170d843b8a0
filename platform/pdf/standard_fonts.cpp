#include "platform/pdf/standard_fonts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/fonts/stand_ins.h"
#include "platform/text/code_page.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex::pdf {
namespace {

constexpr int kLatinCodePages[] = {1250, 1252, 1254, 1257};

// For these names, in any letter case and style, readers draw a standard font or a face as wide, and the
// face that stands in for each here is as wide too. They know no other: for "Arial Cyr" some draw a face of
// their own choosing, and for "Calibri" a reader need have no face as wide.
constexpr std::string_view kStandardNames[] = {
    "Arial",       "Helvetica", "Liberation Sans", "Times New Roman", "Times", "Liberation Serif",
    "Courier New", "Courier",   "Liberation Mono",
};

struct OtherWidths {
  char32_t character;
  // In thousandths of the font size: regular, bold, italic, bold italic.
  std::array<int, 4> sans;
  std::array<int, 4> serif;
};

// Where Arial and Times New Roman differ in width from the standard fonts.
constexpr OtherWidths kOtherWidths[] = {
    {U'¯', {333, 333, 333, 333}, {333, 333, 333, 333}}, {U'±', {584, 584, 584, 584}, {564, 570, 675, 570}},
    {U'µ', {556, 611, 556, 611}, {500, 556, 500, 576}}, {U'·', {278, 278, 278, 278}, {250, 250, 250, 250}},
    {U'÷', {584, 584, 584, 584}, {564, 570, 675, 570}}, {U'ď', {643, 743, 643, 743}, {608, 711, 584, 626}},
    {U'ī', {278, 278, 278, 278}, {278, 278, 278, 278}}, {U'ľ', {299, 400, 299, 400}, {378, 425, 320, 406}},
    {U'ť', {317, 389, 317, 389}, {389, 464, 326, 387}},
};

}  // namespace

bool StandardFontsHold(char32_t character) {
  std::string text;
  AppendCharacter(text, character);
  return std::ranges::any_of(kLatinCodePages,
                             [&text](int number) { return CodePage::Get(number).Encode(text) != "?"; });
}

bool IsStandardFont(const Typeface& typeface) {
  const std::string_view name = Trim(typeface.Name());
  return std::ranges::any_of(
      kStandardNames, [name](std::string_view standard) { return EqualsIgnoringCase(name, standard); });
}

std::optional<double> StandardAdvance(const Typeface& typeface, char32_t character) {
  const auto other = std::ranges::find(kOtherWidths, character, &OtherWidths::character);
  if (other == std::end(kOtherWidths)) return std::nullopt;
  if (!IsStandardFont(typeface) || typeface.Kind() == FontKind::kMono) return std::nullopt;
  const auto [bold, italic] = typeface.Style();
  const auto& widths = typeface.Kind() == FontKind::kSerif ? other->serif : other->sans;
  return widths[(italic ? 2 : 0) + (bold ? 1 : 0)] / 1000.0;
}

}  // namespace norvex::pdf
