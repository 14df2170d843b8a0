#include <gmock/gmock.h>

#include "platform/files/file.h"
#include "platform/fonts/font_library.h"
#include "platform/table/bytes.h"
#include "platform/text/utf8.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

// What a reader sees of the text when it is drawn in the typeface's main face.
std::string Shown(const Typeface& typeface, std::string_view text) {
  std::string shown;
  // NextCharacter moves the offset past the character it returns, so the loop needs no step of its
  // own.
  for (size_t offset = 0; offset < text.size();)
    AppendCharacter(shown, typeface.GlyphOf(NextCharacter(text, offset)).character);
  return shown;
}

TEST(Fonts, WidthsAreThoseOfTheWindowsFonts) {
  // In the first text the line break adds no width: the three advances are those of W, i and Ж.
  FontLibrary fonts;
  // At 75 points the em is 100 pixels; the figures are the published advances in 2048ths of it.
  EXPECT_NEAR(fonts.Find("Arial", 75).Width("Wi\r\nЖ"), (1933 + 455 + 1891) / 20.48, 1e-9);
  // The name matches in any case, and bold has its own advance, 569 where the regular i has 455.
  EXPECT_NEAR(fonts.Find("ARIAL", 75, {.bold = true}).Width(U'i'), 569 / 20.48, 1e-9);
  EXPECT_NEAR(fonts.Find("Times New Roman", 75).Width("0"), 50, 1e-9);
  // The tab counts as one character, as wide as the others in a fixed-width font.
  EXPECT_NEAR(fonts.Find("Courier New", 75).Width("i\tł"), 3 * 1229 / 20.48, 1e-9);
  EXPECT_NEAR(fonts.Find("Calibri", 75).Width("0"), 1038 / 20.48, 1e-9);
}

TEST(Fonts, UnderlineAndStrikeOutAreTheFacesOwn) {
  FontLibrary fonts;
  // In 2048ths of the em: the underline's top and thickness as the face stores them, and the strike-out's.
  struct Case {
    const char* name;
    double underlineTop, underlineThickness, strikeTop, strikeThickness;
  };
  const Case cases[] = {
      {"Arial", -67, 150, 530, 102}, {"Courier New", -393, 84, 530, 102}, {"Calibri", -103, 194, 512, 134}};
  for (const Case& c : cases) {
    const FaceMetrics& metrics = fonts.FindTypeface(c.name).MainFace().Metrics();
    // The metrics give the middle of a stroke and the cases its top, so half the thickness comes
    // off: for Arial (-67 - 75) / 2048, about -0.069.
    EXPECT_NEAR(metrics.underlinePosition, (c.underlineTop - c.underlineThickness / 2) / 2048, 1e-3)
        << c.name;
    EXPECT_NEAR(metrics.underlineThickness, c.underlineThickness / 2048, 1e-3) << c.name;
    EXPECT_NEAR(metrics.strikePosition, (c.strikeTop - c.strikeThickness / 2) / 2048, 1e-3) << c.name;
    EXPECT_NEAR(metrics.strikeThickness, c.strikeThickness / 2048, 1e-3) << c.name;
  }
}

// Zeroes `size` bytes at `offset` in the face's table `tag`.
void Clear(std::string& face, std::string_view tag, size_t offset, size_t size) {
  // A font file starts with a 12-byte header, its table count at byte 4. Records of 16 bytes
  // follow, each with the tag first and the table's offset at byte 8.
  const size_t tables = BigEndian(face, 4, 2);
  for (size_t entry = 12; entry < 12 + 16 * tables; entry += 16) {
    if (face.compare(entry, 4, tag) == 0) {
      // Puts in as many bytes as it takes out, so the offsets of the other tables stay right.
      face.replace(BigEndian(face, entry + 8, 4) + offset, size, size, '\0');
      return;
    }
  }
  // Without this the face would stay unchanged and the test would check nothing.
  ADD_FAILURE() << "no table " << tag;
}

TEST(Fonts, AFaceThatDoesNotPlaceItsStrokesStillShowsThemWhereTheyBelong) {
  const TemporaryFolder folder;
  // The temporary library lasts until the end of the statement, so the path is still there when
  // ReadFile uses it.
  std::string face = ReadFile(FontLibrary().FindTypeface("Arial").MainFace().File().path);
  Clear(face, "post", 8, 4);   // the underline's position and thickness
  Clear(face, "OS/2", 26, 4);  // the strike-out's thickness and position
  WriteFile(folder / "bare.ttf", face);
  const FaceMetrics metrics = Face({folder / "bare.ttf"}).Metrics();
  EXPECT_GT(metrics.underlineThickness, 0.02);
  // Half the thickness is added to reach the stroke's upper edge, which has to lie below the
  // baseline. The strike-out must fit between the baseline and the top of the capitals.
  EXPECT_LT(metrics.underlinePosition + metrics.underlineThickness / 2, 0);
  EXPECT_GT(metrics.strikeThickness, 0.02);
  EXPECT_GT(metrics.strikePosition - metrics.strikeThickness / 2, 0);
  EXPECT_LT(metrics.strikePosition + metrics.strikeThickness / 2, metrics.capHeight);
}

TEST(Fonts, FieldsSizedByTheDesignerHoldTheirLines) {
  FontLibrary fonts;
  // The designer makes a field two pixels higher than its lines as Windows draws them.
  const std::tuple<const char*, double, int> windowsLineHeights[] = {{"Arial", 8, 14},
                                                                     {"Arial", 9, 15},
                                                                     {"Arial", 10, 16},
                                                                     {"Arial", 14, 23},
                                                                     {"Times New Roman", 14, 22},
                                                                     {"Courier New", 10, 16},
                                                                     {"Tahoma", 8, 13},
                                                                     {"Calibri", 11, 18}};
  for (const auto& [name, points, pixels] : windowsLineHeights) {
    for (const int lines : {1, 2, 3}) {
      // The cast rounds down as a count of whole lines does. Three lines of 14 pixels make a field
      // of 44, so the line height must be above 11 and at most 14.67 for exactly three to fit.
      EXPECT_EQ(static_cast<int>((lines * pixels + 2) / fonts.Find(name, points).LineHeight()), lines)
          << name;
    }
  }
}

TEST(Fonts, EachFontGetsAFaceOfItsKind) {
  FontLibrary fonts;
  // Words in an unknown name choose the kind, and Mono outweighs Sans; with no hint, or no name,
  // it is Sans. An installed family is used itself, in any letter case.
  const std::pair<const char*, const char*> cases[] = {
      {"Small Fonts", "Liberation Sans"},        {"MS Serif", "Liberation Serif"},
      {"Fixedsys", "Liberation Mono"},           {"Times New Roman Cyr", "Liberation Serif"},
      {"Nonesuch Sans Mono", "Liberation Mono"}, {"Nonesuch Serif", "Liberation Serif"},
      {"Nonesuch", "Liberation Sans"},           {"", "Liberation Sans"},
      {"dejavu serif", "DejaVu Serif"}};
  for (const auto& [name, family] : cases) {
    const Typeface& typeface = fonts.FindTypeface(name, {.bold = true});
    EXPECT_EQ(typeface.MainFace().Family(), family) << name;
    EXPECT_EQ(typeface.MainFace().Style(), FontStyle{.bold = true}) << name;
    // The typeface keeps the name that was asked for, whichever face draws it.
    EXPECT_EQ(typeface.Name(), name);
  }
}

TEST(Fonts, EveryStandInIsInstalledInEveryStyle) {
  // Asks the host directly, as FontLibrary would cover up a missing family with another one.
  HostFonts host;
  for (const std::string_view family : StandInFamilies()) {
    for (const FontStyle style :
         {FontStyle{}, {.bold = true}, {.italic = true}, {.bold = true, .italic = true}}) {
      const Face* face = host.FindFamily(family, style);
      // Ends the test on null, because the lines below use the face.
      ASSERT_NE(face, nullptr) << family << " is not installed: see packages.txt";
      EXPECT_EQ(face->Family(), family);
      EXPECT_EQ(face->Style(), style) << family;
    }
  }
}

TEST(Fonts, InstalledMeansOnTheHostOrStoodInFor) {
  FontLibrary fonts;
  // The start of a known name is enough, as in `times new` or `DejaVu Sa`, and so is a name with a
  // script suffix.
  for (const char* name : {"Arial", "TAHOMA", "times new", "Arial CE", "Wingdings", "DejaVu Sa"}) {
    EXPECT_TRUE(fonts.IsInstalled(name)) << name;
  }
  // A known name followed by a foreign word does not count, nor does a word from the middle or end
  // of one.
  for (const char* name : {"Nonesuch", "Arial Nonesuch", "Roman"})
    EXPECT_FALSE(fonts.IsInstalled(name)) << name;
}

TEST(Fonts, MissingCharactersComeFromAnotherFaceOrShowAsABox) {
  FontLibrary fonts;
  const Typeface& arial = fonts.FindTypeface("Arial");
  EXPECT_EQ(arial.GlyphOf(U'☑').face->Family(), "DejaVu Sans");
  EXPECT_NE(arial.GlyphOf(U'☑').index, 0U);
  // This code point is for private use, so no face is expected to have it. Index 0 is the glyph
  // for a missing character, and its advance must be positive or the next character would be drawn
  // over it.
  EXPECT_EQ(arial.GlyphOf(0x10FFFD).index, 0U);
  EXPECT_GT(arial.GlyphOf(0x10FFFD).advance, 0);
}

TEST(Fonts, SymbolFontsShowTheirSymbols) {
  FontLibrary fonts;
  // Letters turn into the symbols that Wingdings has at their codes, while blanks and line breaks
  // stay.
  EXPECT_EQ(Shown(fonts.FindTypeface("Wingdings"), "ü þ\ný"), "✓ ☑\n☒");
  EXPECT_EQ(Shown(fonts.FindTypeface("Wingdings 2"), "PR"), "✓☑");
  // The digit keeps its meaning in Symbol, while p, r and W become Greek letters.
  EXPECT_EQ(Shown(fonts.FindTypeface("Symbol"), "2pr ³ Wò"), "2πρ ≥ Ω∫");
  // An ordinary font leaves the ü alone, and the tab shows as a space.
  EXPECT_EQ(Shown(fonts.FindTypeface("Arial"), "ü\tp"), "ü p");
}

}  // namespace
}  // namespace norvex::test
