// Windows fonts, stood in for by the faces of this host and measured unhinted at 96 pixels to the inch.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace norvex {

struct FontStyle {
  bool bold = false;
  bool italic = false;
};

// A font at one size. Lengths are pixels.
class Font {
 public:
  // Line feeds and carriage returns have no width.
  double Width(char32_t character) const;
  double Width(std::string_view text) const;

  double Ascent() const;
  double LineHeight() const;  // the character height plus the external leading
};

// Finds each face once. What it hands out lives as long as it does.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();

  // Whether the name of a font that is installed, or that we stand in for, begins with `name` in any letter
  // case.
  bool IsInstalled(std::string_view name);

  // Always answers with a font; throws only when the Liberation faces are missing from the host.
  const Font& Find(std::string_view name, double points, FontStyle style = {});
};

}  // namespace norvex
