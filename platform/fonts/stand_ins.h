// Which face of the host takes the place of which Windows font.
#pragma once

#include <string_view>
#include <vector>

namespace norvex {

enum class FontKind { kSans, kSerif, kMono };

// Symbol fonts put pictures and Greek letters in the places of ordinary characters.
enum class SymbolSet { kNone, kSymbol, kWingdings, kWingdings2, kWebdings };

struct StandIn {
  std::string_view family;
  FontKind kind = FontKind::kSans;
  bool hasEqualWidths = false;
  SymbolSet symbols = SymbolSet::kNone;
};

// Any name has one: that of an unknown font is guessed from the words in it.
StandIn StandInFor(std::string_view name);

std::string_view LiberationFamily(FontKind kind);

// Every family that a stand-in names, each once.
std::vector<std::string_view> StandInFamilies();

// Whether the name of a Windows font that we know begins with `prefix`, in any letter case.
bool IsKnownFont(std::string_view prefix);

// The Unicode character that looks like `character` does in the symbol font.
char32_t FromSymbolSet(SymbolSet symbols, char32_t character);

}  // namespace norvex
