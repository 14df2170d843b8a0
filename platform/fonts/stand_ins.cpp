/*
 * Answers from constant tables which family replaces a named font, and which Unicode character a
 * symbol font's code stands for. A name passes through ever weaker tests: an equal known name, a
 * known name that begins with it, then a telling word, with sans serif when nothing fits. The
 * family names in the answers point into constant strings, so they stay valid for the whole run.
 */
#include "platform/fonts/stand_ins.h"

#include <algorithm>

#include "platform/text/strings.h"

namespace norvex {
namespace {

constexpr StandIn kSans{"Liberation Sans", FontKind::kSans};
constexpr StandIn kSerif{"Liberation Serif", FontKind::kSerif};
constexpr StandIn kMono{"Liberation Mono", FontKind::kMono};

struct KnownFonts {
  std::string_view names;  // separated by commas
  StandIn standIn;
};

// FindKnown takes the first row that fits, so the order matters for prefixes: "Lucida" meets
// "Lucida Sans" in the sans row before "Lucida Console" in the mono row.
constexpr KnownFonts kKnownFonts[] = {
    {"Arial,Helvetica,Liberation Sans", {kSans.family, FontKind::kSans, true}},
    {"Times New Roman,Times,Liberation Serif", {kSerif.family, FontKind::kSerif, true}},
    {"Courier New,Courier,Liberation Mono", {kMono.family, FontKind::kMono, true}},
    {"Calibri,Carlito", {"Carlito", FontKind::kSans, true}},
    {"Cambria,Caladea", {"Caladea", FontKind::kSerif, true}},
    {"Arial Narrow", {"Liberation Sans Narrow", FontKind::kSans, true}},
    {"Calibri Light,Candara,Corbel", {"Carlito", FontKind::kSans}},
    {"Tahoma,Verdana,Segoe UI,Segoe UI Light,Segoe UI Semibold,Trebuchet MS,MS Sans Serif,"
     "Microsoft Sans Serif,Arial Black,Arial Rounded MT Bold,Arial Unicode MS,Century Gothic,Comic Sans MS,"
     "Franklin Gothic Book,Franklin Gothic Medium,Gill Sans MT,Impact,Lucida Sans,Lucida Sans Unicode,"
     "Small Fonts,System,MS Gothic,MS PGothic,MS UI Gothic,Meiryo,SimHei,Microsoft YaHei,Gulim,Malgun Gothic",
     kSans},
    {"Georgia,Garamond,Book Antiqua,Bookman Old Style,Century,Century Schoolbook,Constantia,MS Serif,"
     "Palatino Linotype,Rockwell,Sylfaen,Monotype Corsiva,MS Mincho,SimSun,MingLiU,PMingLiU,Batang",
     kSerif},
    {"Consolas,Lucida Console,Lucida Sans Typewriter,Fixedsys,Terminal", kMono},
    {"Symbol", {kSerif.family, FontKind::kSerif, false, SymbolSet::kSymbol}},
    {"Wingdings", {kSans.family, FontKind::kSans, false, SymbolSet::kWingdings}},
    {"Wingdings 2", {kSans.family, FontKind::kSans, false, SymbolSet::kWingdings2}},
    {"Webdings", {kSans.family, FontKind::kSans, false, SymbolSet::kWebdings}},
};

// Windows lists a font once more for each script, as in "Arial Cyr".
constexpr std::string_view kScriptSuffixes[] = {" CE", " Cyr", " Greek", " Tur", " Baltic"};

// The first word found in an unknown name decides.
constexpr std::pair<std::string_view, StandIn> kTellingWords[] = {
    {"mono ", kMono},  {"courier", kMono}, {"console", kMono}, {"typewriter", kMono}, {"sans", kSans},
    {"serif", kSerif}, {"times", kSerif},  {"roman", kSerif},  {"antiqua", kSerif},   {"garamond", kSerif},
};

// Pairs: the character in the report, then its meaning.
constexpr std::u32string_view kSymbolPairs =
    U"\"∀$∃'∋*∗-−@≅AΑBΒCΧDΔEΕFΦGΓHΗIΙJϑKΚLΛMΜNΝOΟPΠQΘRΡSΣTΤUΥVςWΩXΞYΨZΖ\\∴^⊥"
    U"aαbβcχdδeεfφgγhηiιjϕkκlλmμnνoοpπqθrρsσtτuυvϖwωxξyψzζ~∼"
    U"¢′£≤¤⁄¥∞¦ƒ§♣¨♦©♥ª♠«↔¬←\u00AD↑®→¯↓²″³≥´×µ∝¶∂·•¸÷¹≠º≡»≈¼…"
    U"Ä⊗Å⊕Æ∅Ç∩È∪É⊃Ì⊂Î∈Ï∉Ð∠Ñ∇Ò®Ó©Ô™Õ∏Ö√×⋅Ø¬Ù∧Ú∨Û⇔Ü⇐Ý⇑Þ⇒ß⇓à◊â®ã©ä™å∑ò∫";
// Here 'l' gives ● and 'ü' gives ✓. The length must stay even: FromSymbolSet reads two characters
// at a time, so one missing would shift every pair after it.
constexpr std::u32string_view kWingdingsPairs =
    U"!✏\"✂#✁(☎)✆*✉+✉6⌛7⌨>✇?✍A✌E☜F☞G☝H☟J☺L☹N☠O⚐Q✈R☼T❄V✞X✠Y✡Z☪[☯"
    U"l●m❍n■o□p□q❑r❒s⬧t⧫u◆v❖w⬥x⌧z⌘{❀|✿}❝~❞Ÿ•\u00A0▪¡○¤◉¥◎§▪¨☐ª✦«★¬✶"
    U"Ø➢ß←à→á↑â↓ç←è➔é↑ê↓ï⇦ð⇨ñ⇧ò⇩û✗ü✓ý☒þ☑";
constexpr std::u32string_view kWingdings2Pairs = U"'☎O✗P✓Q☒R☑S☒T☒£☐¢■—●˜●™○j①k②l③m④n⑤o⑥p⑦q⑧r⑨s⑩";
constexpr std::u32string_view kWebdingsPairs = U"3◀4▶5▲6▼<■=●a✓c□g■n●r✕";

// By SymbolSet.
constexpr std::u32string_view kPairs[] = {
    {}, kSymbolPairs, kWingdingsPairs, kWingdings2Pairs, kWebdingsPairs};

// "Arial Cyr" becomes "Arial". At most one suffix is removed, and a name that is no longer than
// the suffix stays whole, so the result is not emptied.
std::string_view WithoutScript(std::string_view name) {
  for (const std::string_view suffix : kScriptSuffixes) {
    if (name.size() <= suffix.size()) continue;
    const size_t length = name.size() - suffix.size();
    if (EqualsIgnoringCase(name.substr(length), suffix)) return name.substr(0, length);
  }
  return name;
}

template <typename Matches>
const StandIn* FindKnown(Matches matches) {
  for (const KnownFonts& fonts : kKnownFonts) {
    if (std::ranges::any_of(Split(fonts.names, ','), matches)) return &fonts.standIn;
  }
  return nullptr;
}

const StandIn* FindByName(std::string_view name) {
  return FindKnown([name](std::string_view known) { return EqualsIgnoringCase(known, name); });
}

const StandIn* FindByPrefix(std::string_view prefix) {
  return FindKnown([prefix](std::string_view known) { return StartsWithIgnoringCase(known, prefix); });
}

}  // namespace

StandIn StandInFor(std::string_view name) {
  if (const StandIn* known = FindByName(WithoutScript(name))) return *known;
  // Only the family and kind carry over, as a shortened name doesn't prove the rest. "Cali" gives
  // Carlito without the promise of equal widths, and "Wing" gives Liberation Sans without the
  // symbol set.
  if (const StandIn* known = FindByPrefix(name)) return {known->family, known->kind};
  // The added blank lets "mono " match at the end of a name but not inside "Monotype". "DejaVu
  // Sans Mono" is thus mono, since that word stands before "sans" in the table.
  const std::string words = std::string(name) + ' ';
  for (const auto& [word, standIn] : kTellingWords) {
    if (ContainsIgnoringCase(words, word)) return standIn;
  }
  return kSans;
}

std::string_view LiberationFamily(FontKind kind) {
  return kind == FontKind::kSerif ? kSerif.family : kind == FontKind::kMono ? kMono.family : kSans.family;
}

std::vector<std::string_view> StandInFamilies() {
  std::vector<std::string_view> families;
  for (const KnownFonts& fonts : kKnownFonts) {
    // Several rows share a family, as both Calibri rows do with Carlito, so a family already
    // listed is passed over. The order of the table is kept.
    if (std::ranges::find(families, fonts.standIn.family) == families.end())
      families.push_back(fonts.standIn.family);
  }
  return families;
}

bool IsKnownFont(std::string_view prefix) {
  return FindByPrefix(WithoutScript(prefix)) != nullptr;
}

char32_t FromSymbolSet(SymbolSet symbols, char32_t character) {
  // The enumerator's value is the index, so kPairs must keep the order of SymbolSet. kNone has no
  // pairs, and its characters come back unchanged.
  const std::u32string_view pairs = kPairs[static_cast<size_t>(symbols)];
  for (size_t i = 0; i < pairs.size(); i += 2) {
    if (pairs[i] == character) return pairs[i + 1];
  }
  // A letter in the place of a picture would read as data.
  const bool isPicture = symbols != SymbolSet::kNone && symbols != SymbolSet::kSymbol && character != ' ';
  // In Wingdings, 'B' has no pair and becomes ▫, while a blank stays blank. In Symbol, '1' has no
  // pair either but stays '1'.
  return isPicture ? U'▫' : character;
}

}  // namespace norvex
