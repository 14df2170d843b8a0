/*
 * Finds font files on this host by family or by character, and keeps the opened faces. A family is
 * first looked for under a fixed file name, which costs a single access check; only if that fails
 * is fontconfig's list loaded. The other two questions go straight to the list, which is filtered
 * once and then ranked anew for each search. Open keeps the faces in a map by path and index, so
 * pointers to them stay valid as more are added.
 */
#include "platform/fonts/host_fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

// Where the distribution puts the stand-ins that nearly every report needs.
constexpr std::pair<std::string_view, std::string_view> kUsualFiles[] = {
    {"Liberation Sans", "liberation2/LiberationSans"},
    {"Liberation Serif", "liberation2/LiberationSerif"},
    {"Liberation Mono", "liberation2/LiberationMono"},
    {"Liberation Sans Narrow", "liberation/LiberationSansNarrow"},
    {"Carlito", "crosextra/Carlito"},
    {"Caladea", "crosextra/Caladea"},
};

// Plain faces with many characters, the best first.
constexpr std::string_view kFallbackFamilies[] = {"Liberation Sans", "DejaVu Sans", "Noto Sans"};

// Builds the file name from the stem and the style, as in "LiberationSans-BoldItalic.ttf". The
// family must match in letter case too; another spelling is left to the fontconfig search, which
// ignores case.
std::optional<FaceFile> UsualFile(std::string_view family, FontStyle style) {
  const char* suffix =
      style.bold ? (style.italic ? "BoldItalic" : "Bold") : (style.italic ? "Italic" : "Regular");
  for (const auto& [name, stem] : kUsualFiles) {
    if (name != family) continue;
    std::string path = fmt::format("/usr/share/fonts/truetype/{}-{}.ttf", stem, suffix);
    if (access(path.c_str(), R_OK) == 0) return FaceFile{std::move(path)};
  }
  return std::nullopt;
}

// Empty when the pattern has no such value.
std::string_view Text(const FcPattern* font, const char* property, int number = 0) {
  FcChar8* text = nullptr;
  if (FcPatternGetString(font, property, number, &text) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(text);
}

// Fontconfig writes to `fallback` only when the pattern holds such a number, so otherwise the
// caller's value comes back.
int Number(const FcPattern* font, const char* property, int fallback = 0) {
  FcPatternGetInteger(font, property, 0, &fallback);
  return fallback;
}

bool Flag(const FcPattern* font, const char* property) {
  FcBool flag = FcFalse;
  FcPatternGetBool(font, property, 0, &flag);
  return flag == FcTrue;
}

bool IsEmbeddable(const FcPattern* font) {
  const std::string_view format = Text(font, FC_FONTFORMAT);
  // Fontconfig puts the number of a variable font's named instance above the low 16 bits of the
  // index, so 0x10000 is the first instance of face 0.
  const bool isVariation = Number(font, FC_INDEX) > 0xFFFF;
  return (format == "TrueType" || format == "CFF") && Flag(font, FC_OUTLINE) && !Flag(font, FC_COLOR) &&
         !isVariation;
}

template <typename Matches>
bool AnyFamilyName(const FcPattern* font, Matches matches) {
  // A font can carry several family names, for example one for each language. The first number
  // without a name ends the list.
  for (int i = 0; !Text(font, FC_FAMILY, i).empty(); ++i) {
    if (matches(Text(font, FC_FAMILY, i))) return true;
  }
  return false;
}

bool HasCharacter(const FcPattern* font, char32_t character) {
  FcCharSet* characters = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
         FcCharSetHasChar(characters, character);
}

// Lower is better. The path comes last so that the choice is the same in every run.
auto Rank(const FcPattern* font, FontStyle style) {
  // Tuples compare from the left, so a later entry counts only when all before it are equal. A
  // family that isn't in kFallbackFamilies gets 3, behind the three that are. Width outweighs
  // slant, and slant outweighs weight: for a regular style, a medium face (100) is 20 away and a
  // bold one (200) is 120. Oblique counts as italic, and the version is negated to put the newest
  // first.
  return std::tuple(
      std::ranges::find(kFallbackFamilies, Text(font, FC_FAMILY)) - std::begin(kFallbackFamilies),
      std::abs(Number(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL),
      (Number(font, FC_SLANT) != FC_SLANT_ROMAN) != style.italic,
      std::abs(Number(font, FC_WEIGHT, FC_WEIGHT_REGULAR) -
               (style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)),
      -Number(font, FC_FONTVERSION), Text(font, FC_FILE), Number(font, FC_INDEX));
}

}  // namespace

struct HostFonts::Catalogue {
  Catalogue() {
    // Without a configuration the list stays empty, and every search in it finds nothing.
    const FcFontSet* all = config ? FcConfigGetFonts(config.get(), FcSetSystem) : nullptr;
    if (all) std::copy_if(all->fonts, all->fonts + all->nfont, std::back_inserter(fonts), IsEmbeddable);
  }

  template <typename Matches>
  std::optional<FaceFile> Best(FontStyle style, Matches matches) const {
    const FcPattern* best = nullptr;
    for (const FcPattern* font : fonts) {
      if (matches(font) && (!best || Rank(font, style) < Rank(best, style))) best = font;
    }
    if (!best) return std::nullopt;
    return FaceFile{std::string(Text(best, FC_FILE)), Number(best, FC_INDEX)};
  }

  // Owns the patterns that `fonts` points to. It must stay declared first, as the constructor's
  // body already reads it, and has to live as long as those pointers are used.
  std::unique_ptr<FcConfig, void (*)(FcConfig*)> config{FcInitLoadConfigAndFonts(), FcConfigDestroy};
  std::vector<const FcPattern*> fonts;
};

HostFonts::HostFonts() = default;
// Defined here because the unique_ptr can destroy a Catalogue only where that type is complete.
HostFonts::~HostFonts() = default;

bool HostFonts::HasFamilyBeginningWith(std::string_view prefix) {
  return std::ranges::any_of(Listed().fonts, [prefix](const FcPattern* font) {
    return AnyFamilyName(font,
                         [prefix](std::string_view name) { return StartsWithIgnoringCase(name, prefix); });
  });
}

const Face* HostFonts::FindFamily(std::string_view family, FontStyle style) {
  if (const auto usual = UsualFile(family, style)) return Open(*usual);
  const auto file = Listed().Best(style, [family](const FcPattern* font) {
    return AnyFamilyName(font, [family](std::string_view name) { return EqualsIgnoringCase(name, family); });
  });
  return file ? Open(*file) : nullptr;
}

const Face* HostFonts::FindWithCharacter(char32_t character, FontStyle style) {
  const auto file =
      Listed().Best(style, [character](const FcPattern* font) { return HasCharacter(font, character); });
  return file ? Open(*file) : nullptr;
}

const HostFonts::Catalogue& HostFonts::Listed() {
  if (!catalogue_) catalogue_ = std::make_unique<Catalogue>();
  return *catalogue_;
}

const Face* HostFonts::Open(const FaceFile& file) {
  try {
    // When Face's constructor throws, no entry is left in the map, so a later question tries the
    // file again.
    return &faces_.try_emplace({file.path, file.index}, file).first->second;
  } catch (const Error&) {
    return nullptr;  // fontconfig's cache can list a file that is gone or unreadable
  }
}

}  // namespace norvex
