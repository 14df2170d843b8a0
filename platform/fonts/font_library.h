// Windows fonts, stood in for by the faces of this host and measured unhinted at 96 pixels to the inch.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/fonts/face.h"
#include "platform/fonts/host_fonts.h"
#include "platform/fonts/stand_ins.h"

namespace norvex {

struct Glyph {
  const Face* face = nullptr;  // the typeface's own, or another that has the character
  uint32_t index = 0;          // 0 when no face of the host has it
  char32_t character = 0;      // what a reader sees: a blank for a tab, a tick for a Wingdings "ü"
  double advance = 0;          // as a fraction of the font size
};

// A named font in one style, at any size.
class Typeface {
 public:
  // Throws when the Liberation faces are missing from the host.
  Typeface(HostFonts& host, std::string_view name, FontStyle style);

  // The name and style asked for.
  const std::string& Name() const { return name_; }
  FontStyle Style() const { return style_; }
  FontKind Kind() const { return kind_; }
  bool IsSymbolic() const { return symbols_ != SymbolSet::kNone; }

  // The font itself where it is installed, else its stand-in.
  const Face& MainFace() const { return *face_; }
  // The stand-in that is missing from the host, so that the main face is the next one of its kind; empty
  // when there is none missing.
  std::string_view MissingStandIn() const { return missingStandIn_; }

  // Line feeds and carriage returns do not advance.
  const Glyph& GlyphOf(char32_t character) const {
    return character < common_.size() && common_[character].face ? common_[character] : LookUp(character);
  }

 private:
  const Glyph& LookUp(char32_t character) const;
  Glyph Resolve(char32_t character) const;

  HostFonts& host_;
  std::string name_;
  FontStyle style_;
  FontKind kind_;
  SymbolSet symbols_ = SymbolSet::kNone;
  const Face* face_ = nullptr;
  std::string_view missingStandIn_;
  mutable std::array<Glyph, 0x500> common_{};  // Latin, Greek and Cyrillic
  mutable std::unordered_map<char32_t, Glyph> others_;
};

// A font at one size. Lengths are pixels.
class Font {
 public:
  Font(const Typeface& typeface, double points)
      : typeface_(typeface), points_(points), pixels_(points * 96 / 72) {}

  const Typeface& GetTypeface() const { return typeface_; }
  double Points() const { return points_; }
  double PixelSize() const { return pixels_; }

  // Line feeds and carriage returns have no width.
  double Width(char32_t character) const { return typeface_.GlyphOf(character).advance * pixels_; }
  double Width(std::string_view text) const;

  double Ascent() const;
  double LineHeight() const;  // the character height plus the external leading

 private:
  const Typeface& typeface_;
  double points_;
  double pixels_;
};

// Finds each face once. What it hands out lives as long as it does. For use by one thread at a time.
class FontLibrary {
 public:
  // Tests hand in a host that lacks some faces.
  explicit FontLibrary(std::unique_ptr<HostFonts> host = std::make_unique<HostFonts>())
      : host_(std::move(host)) {}

  // Whether the name of a font that is installed, or that we stand in for, begins with `name` in any letter
  // case.
  bool IsInstalled(std::string_view name);

  // Always answer with a font; throw only when the Liberation faces are missing from the host.
  const Typeface& FindTypeface(std::string_view name, FontStyle style = {});
  const Font& Find(std::string_view name, double points, FontStyle style = {});

 private:
  std::unique_ptr<HostFonts> host_;
  std::map<std::tuple<std::string, bool, bool>, Typeface> typefaces_;
  std::map<std::pair<const Typeface*, double>, Font> fonts_;
};

}  // namespace norvex
