#pragma once

#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "platform/pdf/encoded_text.h"
#include "platform/pdf/font_resource.h"

namespace norvex::pdf {

class FontSet;

// A font as the caller knows it. Its characters may be spread over several font objects.
class TextFont {
 public:
  TextFont(FontSet& set, const Typeface& typeface, bool embed);

  // Those of its main face, which the fallback faces of some characters follow.
  const FaceMetrics& Metrics() const { return typeface_.MainFace().Metrics(); }
  double Ascent() const { return Metrics().ascent; }
  // The part of its style that the host has no face for.
  FontStyle FeignedStyle() const { return feigned_; }

  // Line breaks are left out.
  void Encode(std::string_view text, EncodedText& encoded);

 private:
  struct Code {
    std::array<char, 4> bytes{};  // escaped for a literal string
    uint8_t size = 0;
    bool hasGlyph = true;
    int font = 0;  // 0 until the character is first used
    double advance = 0;
  };

  Code NewCode(char32_t character);

  FontSet& set_;
  const Typeface& typeface_;
  bool embed_;
  bool readersKnowIt_;  // a font of that name, as wide, even when it is left out
  bool isEmbeddedAnyway_ = false;
  FontStyle feigned_;
  std::array<Code, 0x500> common_{};
  std::unordered_map<char32_t, Code> others_;
};

// The fonts of one document.
class FontSet {
 public:
  int Add(const Typeface& typeface, bool embed);
  TextFont& Get(int font);

  // The font object that shows the glyph, and the glyph's code there.
  std::pair<const FontResource&, uint16_t> Place(const Typeface& typeface, const Glyph& glyph, bool embed);

  void AddTo(Document& document) const;

 private:
  std::vector<std::unique_ptr<TextFont>> fonts_;
  std::map<std::pair<const Typeface*, bool>, int> numbers_;
  std::deque<FontResource> resources_;
};

}  // namespace norvex::pdf
