#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace norvex {

struct FontStyle {
  bool bold = false;
  bool italic = false;

  bool operator==(const FontStyle&) const = default;
};

struct FaceFile {
  std::string path;
  int index = 0;  // within a collection
};

// Lengths are fractions of the font size, and heights are measured upwards from the baseline.
struct FaceMetrics {
  double ascent;
  double descent;  // negative
  double leading;
  double capHeight;
  // The middle of each stroke, and its thickness.
  double underlinePosition;
  double underlineThickness;
  double strikePosition;
  double strikeThickness;
  double left, bottom, right, top;  // the box that holds every glyph
};

// One TrueType or OpenType face of this host.
class Face {
 public:
  // Throws when the file holds no such face.
  explicit Face(FaceFile file);

  const FaceFile& File() const { return file_; }
  std::string Family() const;
  std::string PostScriptName() const;
  FontStyle Style() const;
  bool IsFixedPitch() const;
  bool HasTrueTypeOutlines() const;  // else PostScript ones
  const FaceMetrics& Metrics() const { return metrics_; }

  // 0, the face's "missing" glyph, when it lacks the character.
  uint32_t GlyphIndex(char32_t character) const;
  // The PostScript name, as "Lslash" or "uni0416"; empty when the face has none.
  std::string GlyphName(uint32_t glyphIndex) const;
  // As a fraction of the font size.
  double Advance(uint32_t glyphIndex) const;

 private:
  struct Close {
    void operator()(FT_LibraryRec_* library) const;
    void operator()(FT_FaceRec_* face) const;
  };

  FaceFile file_;
  std::unique_ptr<FT_LibraryRec_, Close> library_;
  std::unique_ptr<FT_FaceRec_, Close> face_;
  FaceMetrics metrics_{};
};

}  // namespace norvex
