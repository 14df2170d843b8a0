#include "platform/pdf/glyph_names.h"

#include "platform/text/error.h"

namespace norvex::pdf {
namespace {

struct NumberedRange {
  char32_t first;
  char32_t last;
  unsigned number;  // of the first
};

// Cyrillic letters go by the names "afii10017" and so on.
constexpr NumberedRange kCyrillic[] = {
    {U'А', U'Е', 10017}, {U'Ё', U'Ё', 10023}, {U'Ж', U'Я', 10024}, {U'Ґ', U'Ґ', 10050}, {U'Ђ', U'Ќ', 10051},
    {U'Ў', U'Ў', 10062}, {U'а', U'е', 10065}, {U'ё', U'ё', 10071}, {U'ж', U'я', 10072}, {U'ґ', U'ґ', 10098},
    {U'ђ', U'ќ', 10099}, {U'ў', U'ў', 10110}, {U'Џ', U'Џ', 10145}, {U'џ', U'џ', 10193}, {U'№', U'№', 61352},
};

}  // namespace

std::string StandardName(const Glyph& glyph) {
  if (glyph.character == U'\u00A0') return "space";
  for (const auto& [first, last, number] : kCyrillic) {
    if (glyph.character >= first && glyph.character <= last)
      return fmt::format("afii{}", number + (glyph.character - first));
  }
  // The fonts that readers come with hold little beyond Latin letters and punctuation.
  const bool isCommon = glyph.character < 0x300 || (glyph.character >= U'–' && glyph.character <= U'™');
  if (!isCommon) return "";
  // Some readers leave a gap for a name that only spells the character's number, as "uni0162" does.
  std::string name = glyph.face->GlyphName(glyph.index);
  return name.find_first_of("0123456789._") == std::string::npos ? name : "";
}

}  // namespace norvex::pdf
