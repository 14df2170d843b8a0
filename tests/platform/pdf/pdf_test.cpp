/*
 * Draws pages through the PDF writer and judges the saved file from outside: by the text that can
 * be copied, the fonts listed, the places of words and the pixels of a rendered page. The fixture
 * holds a selected document with its origin at the top left, so tests draw, call Save() and then
 * inspect the file at the shared path. Tests of text run twice, with fonts embedded and left out,
 * because the two ways must look and copy alike. The others cover pictures, layers, outlines,
 * links and input that makes no sense. Expected positions are in points.
 */
#include <cmath>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/pdf/quick_pdf.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;

class Pdf : public testing::Test {
 protected:
  // The document has to be selected first, as the origin and the page size apply to the selected
  // one.
  Pdf() {
    pdf.iSEDSelectDocument(pdf.iSEDNewDocument());
    pdf.iSEDSetOrigin(pdf::Origin::kTopLeft);
    pdf.iSEDSetPageDimensions(400, 300);
  }

  // Returns whether the fonts had all the characters of the text. The size of the text is not
  // touched, so one set before the call still holds.
  bool Write(double top, std::string_view text, std::string_view font, bool embed, FontStyle style = {}) {
    pdf.iSEDSelectFont(pdf.iSEDAddTrueTypeFont(font, style, embed));
    return pdf.iSEDDrawTextBox({20, top, 360, 12}, text).isComplete;
  }

  // An invalid file is reported without ending the test, so the checks that follow still run and
  // show more.
  void Save() {
    pdf.iSEDSaveToFile(path);
    EXPECT_TRUE(IsValidPdf(path));
  }

  TemporaryFolder folder;
  std::string path = folder / "out.pdf";
  FontLibrary fonts;
  // The writer is built from the font library, so it must be declared after it. Members are built
  // in the order of declaration and destroyed in reverse.
  pdf::iSEDQuickPDF pdf{fonts};
};

// The parameter is passed on as the wish to embed the font: true embeds it, false leaves it out
// where readers can draw it.
class PdfText : public Pdf, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Embedded, PdfText, testing::Bool());

TEST_P(PdfText, AnyScriptCanBeCopied) {
  // A raw string, so the backslash is a character of the text. It and the parentheses need care,
  // since they have a meaning inside PDF strings.
  const std::string text = R"(Счёт №7 Zażółć gęślą (€5) a\b ☑ 𝔸)";
  EXPECT_TRUE(Write(20, text, "Arial", GetParam()));
  EXPECT_TRUE(Write(40, "Жł", "Times New Roman", GetParam(), {.bold = true, .italic = true}));
  // The name in capitals must lead to the same font, as the lists below hold Arial once.
  EXPECT_TRUE(Write(60, "ok", "ARIAL", GetParam()));
  Save();
  EXPECT_THAT(PdfPageTexts(path), ElementsAre(text + " Жł ok"));
  const std::vector<std::string> embedded{"DejaVuSans (subset)", "LiberationSans (subset)",
                                          "LiberationSerif-BoldItalic (subset)"};
  // Even with fonts left out, subsets are listed for the characters that a reader cannot be
  // trusted to draw by name.
  const std::vector<std::string> named{"Arial", "DejaVuSans (subset)", "LiberationSans (subset)",
                                       "LiberationSerif-BoldItalic (subset)", "TimesNewRoman,BoldItalic"};
  EXPECT_EQ(PdfFonts(path), GetParam() ? embedded : named);
  // Whole font files would take far more room, so the limit shows that only subsets are embedded.
  EXPECT_LT(ReadFile(path).size(), 60'000U);
}

TEST_P(PdfText, EveryCharacterOfTheCodePagesIsSeen) {
  // A grid with a column of 30 points for each of the 128 upper bytes and a row of 40 for each of
  // the four code pages.
  pdf.iSEDSetPageDimensions(128 * 30, 4 * 40);
  pdf.iSEDSelectFont(pdf.iSEDAddTrueTypeFont("Arial", {}, GetParam()));
  pdf.iSEDSetTextSize(24);
  std::vector<std::tuple<std::string, int, int>> cells;
  int top = 0;
  for (const int number : {1250, 1251, 1252, 1255}) {
    for (int i = 0; i < 128; ++i) {
      const std::string text = CodePage::Get(number).Decode(std::string(1, static_cast<char>(128 + i)));
      size_t offset = 0;
      const char32_t character = NextCharacter(text, offset);
      // Leaves out what has no ink: control characters, the no-break space and the soft hyphen. Of
      // code page 1255 only the Hebrew letters are kept, since its other signs include vowel
      // points that are not drawn on their own.
      const bool isVisible = character > 0xA0 && character != 0xAD &&
                             (number != 1255 || (character >= 0x5D0 && character <= 0x5EA));
      if (!isVisible) continue;
      pdf.iSEDDrawTextBox({30.0 * i + 2, top + 4.0, 28, 30}, text);
      // Cells are noted now and checked later, because the page can be rendered only once the file
      // is saved.
      cells.emplace_back(text, 30 * i, top);
    }
    top += 40;
  }
  Save();
  const RenderedPage page(path);
  for (const auto& [text, left, cellTop] : cells)
    EXPECT_GT(page.CountColor(0, left, cellTop, 30, 40), 0) << text;
}

TEST_P(PdfText, MoreCharactersThanOneByteCanTellApart) {
  std::string all;
  for (char32_t row = 0; row < 14; ++row) {
    // Rows 0 to 7 run from 0x100 to 0x17F, and rows 8 to 13 from 0x400 to 0x45F. Row 9, for
    // example, starts at 0x410.
    const char32_t first = row < 8 ? 0x100 + 16 * row : 0x400 + 16 * (row - 8);
    std::string line;
    for (char32_t i = 0; i < 16; ++i) AppendCharacter(line, first + i);
    Write(10 + 20 * row, line, "Courier New", GetParam());
    all += (row == 0 ? "" : " ") + line;
  }
  Save();
  EXPECT_THAT(PdfPageTexts(path), ElementsAre(all));
}

TEST_P(PdfText, HangsFromTheTopAlignedAndNeverCut) {
  pdf.iSEDSelectFont(pdf.iSEDAddTrueTypeFont("Courier New", {}, GetParam()));
  pdf.iSEDSetTextSize(20);  // 12 points to the character
  pdf.iSEDDrawTextBox({100, 20, 200, 80}, "left");
  pdf.iSEDSetTextAlign(pdf::TextAlign::kCenter);
  // The box is only one point high, yet the text must be drawn whole.
  pdf.iSEDDrawTextBox({100, 60, 200, 1}, "middle");
  pdf.iSEDSetTextAlign(pdf::TextAlign::kRight);
  // The eight characters, with the tab as one, take 96 points in a box of 10. Aligned right, they
  // end at 210 and reach out to the left as far as 114.
  pdf.iSEDDrawTextBox({200, 100, 10, 30}, "too\twide");
  Save();
  EXPECT_NEAR(FindPdfWord(path, "left").left, 100, 0.1);
  // Poppler has heights of its own for the standard fonts.
  EXPECT_NEAR(FindPdfWord(path, "left").top, 20, GetParam() ? 0.1 : 5);
  // Six characters take 72 points, which leaves 128 of 200. Half of that on the left gives 100 +
  // 64.
  EXPECT_NEAR(FindPdfWord(path, "middle").left, 164, 0.1);
  EXPECT_NEAR(FindPdfWord(path, "too").left, 114, 0.1);
  EXPECT_NEAR(FindPdfWord(path, "wide").right, 210, 0.1);
}

TEST_P(PdfText, SymbolsAndUnknownCharactersDoNotVanish) {
  EXPECT_TRUE(Write(20, "ül", "Wingdings", GetParam()));
  // No font has this private character, so the text counts as incomplete. It must still be copied
  // as it is and leave a visible mark, which the count of black pixels checks.
  EXPECT_FALSE(Write(40, "\U0010FFFD", "Arial", GetParam()));
  Save();
  EXPECT_THAT(PdfPageTexts(path), ElementsAre("✓● \U0010FFFD"));
  EXPECT_GT(RenderedPage(path).CountColor(0, 20, 40, 12, 12), 5);
}

// Readers draw a standard font for a font that is left out. Only the Latin letters that it is sure to hold go
// by name, and only where readers take the name for that of a standard font: for any other name they draw a
// face of their own choosing at the document's widths, which leaves gaps between letters or runs them
// together.
TEST_F(Pdf, AFontLeftOutIsEmbeddedForWhatReadersWouldDrawOtherwise) {
  struct Case {
    std::string font;
    FontStyle style;
    std::string text;
    std::string listed;  // as the document lists the font
  };
  // The Arial rows differ in the text alone: letters of Western and Central Europe go by name,
  // while Cyrillic, Greek, the numero sign or a Vietnamese letter bring in a subset. The later
  // rows differ in the font name.
  const Case cases[] = {
      {"Arial", {.italic = true}, "Zażółć Größe Ğış Ķļū €–™ ±·ť", "Arial,Italic"},
      {"Arial", {.italic = true}, "Стр", "LiberationSans-Italic (subset)"},
      {"Arial", {.italic = true}, "αβ", "LiberationSans-Italic (subset)"},
      {"Arial", {.italic = true}, "№", "LiberationSans-Italic (subset)"},
      {"Arial", {.italic = true}, "Ơ", "LiberationSans-Italic (subset)"},
      {"helvetica", {.bold = true}, "Page WAVE", "helvetica,Bold"},
      {"Times New Roman", {.bold = true, .italic = true}, "Page Größe", "TimesNewRoman,BoldItalic"},
      {"Courier New", {}, "Page", "CourierNew"},
      {"Tahoma", {}, "Page Größe", "LiberationSans (subset)"},
      {"Verdana", {.bold = true}, "Page", "LiberationSans-Bold (subset)"},
      {"Arial Cyr", {}, "Page", "LiberationSans (subset)"},
      {"Calibri", {.italic = true}, "Page", "Carlito-Italic (subset)"},
      {"Georgia", {.italic = true}, "Page", "LiberationSerif-Italic (subset)"},
      {"Consolas", {}, "Page", "LiberationMono (subset)"},
  };
  for (const auto& [font, style, text, listed] : cases) {
    SCOPED_TRACE(font + ": " + text);
    const bool isEmbedded = listed.ends_with("(subset)");
    // Each case has a writer of its own, since a font embedded for one case would change what the
    // next one reports.
    pdf::iSEDQuickPDF writer{fonts};
    writer.iSEDSelectDocument(writer.iSEDNewDocument());
    writer.iSEDSetOrigin(pdf::Origin::kTopLeft);
    writer.iSEDSetTextSize(30);
    writer.iSEDSelectFont(writer.iSEDAddTrueTypeFont(font, style, false));
    // Only the first box that needs the subset starts it. The second draws the same text and finds
    // it there.
    EXPECT_EQ(writer.iSEDDrawTextBox({20, 20, 560, 40}, text).startsEmbedding, isEmbedded);
    EXPECT_FALSE(writer.iSEDDrawTextBox({20, 80, 560, 40}, text).startsEmbedding);
    // The same text as this host draws it.
    writer.iSEDSelectFont(writer.iSEDAddTrueTypeFont(font, style, true));
    writer.iSEDDrawTextBox({20, 140, 560, 40}, text);
    writer.iSEDSaveToFile(path);
    EXPECT_THAT(PdfPageTexts(path), ElementsAre(text + " " + text + " " + text));
    // The text embedded is in the same subset as any of its characters embedded all the same.
    EXPECT_THAT(PdfFonts(path),
                testing::AllOf(testing::Contains(listed), testing::SizeIs(isEmbedded ? 1 : 2)));

    // In a text without a space, find() gives npos and substr() then takes the whole text.
    const std::string word = text.substr(0, text.find(' '));
    const RenderedPage page(path);
    std::vector<int> gaps;
    // The word stands once in each of the three boxes, so the gaps come as left out, left out
    // again and embedded.
    for (const PdfWord& drawn : PdfWords(path)) {
      if (drawn.text == word) gaps.push_back(page.WidestGap(drawn));
    }
    ASSERT_EQ(gaps.size(), 3U);
    // The embedded text is the measure. One pixel more is allowed for rounding in the rendering.
    EXPECT_LE(gaps[0], gaps[2] + 1);
  }
}

// Where the standard font is narrower or wider, the glyph that a reader draws must still fill its place.
TEST_F(Pdf, AFontLeftOutHasTheWidthsOfTheStandardFontThatReadersDraw) {
  pdf.iSEDSetTextSize(50);  // so that a width of 1000 is 50 points
  Write(20, "±±", "Arial", false);
  Write(100, "µµ", "Times New Roman", false, {.italic = true});
  Write(180, "··", "Tahoma", false);
  Save();
  const auto width = [this](const std::string& word) {
    return FindPdfWord(path, word).right - FindPdfWord(path, word).left;
  };
  // At size 50 a width of 584 thousandths is 29.2 points. In the same way 25.0 stands for 500 and
  // 16.65 for 333.
  EXPECT_NEAR(width("±±"), 2 * 29.2, 0.1);
  EXPECT_NEAR(width("µµ"), 2 * 25.0, 0.1);
  EXPECT_NEAR(width("··"), 2 * 16.65, 0.1);  // as in the stand-in, embedded since readers have no font for it
  EXPECT_THAT(PdfFonts(path), ElementsAre("Arial", "LiberationSans (subset)", "TimesNewRoman,Italic"));
}

TEST_F(Pdf, PostScriptOutlinesEmbedAndAMissingBoldIsFeigned) {
  // This face has one style only.
  pdf.iSEDSetTextSize(60);
  Write(20, "Ink", "Z003", true, {.bold = true});
  Write(120, "Ink", "Z003", true);
  Save();
  EXPECT_THAT(PdfPageTexts(path), ElementsAre("Ink Ink"));
  // Both styles come from the one face, so the bold must be made by drawing and not by a second
  // font.
  EXPECT_THAT(PdfFonts(path), ElementsAre("Z003-MediumItalic (subset)"));
  const RenderedPage page(path);
  EXPECT_GT(page.CountColor(0, 0, 110, 400, 100), 200);
  // The bold text is in the upper band and the plain one in the lower. A fifth more black shows
  // that it is really heavier.
  EXPECT_GT(page.CountColor(0, 0, 10, 400, 100), 1.2 * page.CountColor(0, 0, 110, 400, 100));
}

TEST_F(Pdf, PicturesAreKnownByContentAndKeepTheirTransparency) {
  // The prefixes png32 and jpeg decide the format, whatever the extension says. The first picture
  // is green in its upper half and transparent in its lower half.
  OutputOf({"convert", "-size", "8x8", "xc:lime", "xc:none", "-append", "png32:" + folder / "logo.bmp"});
  OutputOf({"convert", "-size", "8x8", "xc:white", "-type", "TrueColor", "jpeg:" + folder / "photo.bmp"});
  WriteFile(folder / "torn.png", ReadFile(folder / "logo.bmp").substr(0, 50));
  // The blue ground makes transparency visible: a picture that lost it would show another colour
  // there.
  pdf.iSEDSetFillColor({0, 0, 1});
  pdf.iSEDDrawBox({0, 0, 400, 300}, pdf::Paint::kFill);
  // The path is given in capitals, though the file has a name in small letters, and must be found
  // all the same.
  pdf.iSEDSelectImage(pdf.iSEDAddBMPImageFromFile(ToUpper(folder / "logo.bmp")));
  pdf.iSEDDrawImage({10, 20, 100, 100});
  pdf.iSEDSelectImage(pdf.iSEDAddBMPImageFromFile(folder / "photo.bmp"));
  pdf.iSEDDrawImage({200, 20, 100, 100});
  EXPECT_THAT([&] { pdf.iSEDAddBMPImageFromFile(folder / "torn.png"); }, FailsWith("torn.png"));
  Save();
  const RenderedPage page(path);
  EXPECT_EQ(page.ColorAt(50, 30), 0x00FF00);
  EXPECT_EQ(page.ColorAt(50, 110), 0x0000FF);
  EXPECT_EQ(page.ColorAt(250, 70), 0xFFFFFF);
  // The JPEG must be in the document byte for byte, not packed anew.
  EXPECT_NE(ReadFile(path).find(ReadFile(folder / "photo.bmp")), std::string::npos);
}

TEST_F(Pdf, SettingsLastAcrossPagesAndLayers) {
  pdf.iSEDSetFillColor({1, 0, 0});
  pdf.iSEDDrawBox({0, 0, 50, 50}, pdf::Paint::kFill);
  pdf.iSEDNewLayer();
  pdf.iSEDSetTextSize(40);
  Write(0, "H", "Arial", true);
  pdf.iSEDNewPage();
  pdf.iSEDDrawBox({0, 0, 50, 50}, pdf::Paint::kFill);
  pdf.iSEDDrawTextBox({100, 0, 50, 50}, "H");
  // The first page cannot be selected again once the second is begun, and the second page has no
  // layer 2.
  EXPECT_FALSE(pdf.iSEDSelectPage(1));
  EXPECT_FALSE(pdf.iSEDSelectLayer(2));
  Save();
  // Black pixels over the red box show that the later layer lies on top, and that the text size
  // set there was used.
  EXPECT_GT(RenderedPage(path, 1).CountColor(0, 0, 0, 50, 50), 100);
  EXPECT_EQ(RenderedPage(path, 2).ColorAt(10, 10), 0xFF0000);
  EXPECT_THAT(PdfPageTexts(path), ElementsAre("H", "H"));
  EXPECT_EQ(PdfPageSize(path, 2), std::pair(400.0, 300.0));
}

TEST_F(Pdf, ADocumentMadeForAFileEndsThereOnlyAndOnce) {
  pdf::iSEDQuickPDF writer{fonts};
  writer.iSEDSelectDocument(writer.iSEDNewDocument(path));
  writer.iSEDSetOrigin(pdf::Origin::kTopLeft);
  writer.iSEDSelectFont(writer.iSEDAddTrueTypeFont("Arial", {}, true));
  writer.iSEDDrawTextBox({20, 20, 300, 12}, "one");
  writer.iSEDNewPage();
  writer.iSEDDrawTextBox({20, 20, 300, 12}, "two");
  EXPECT_EQ(writer.iSEDNewOutline(0, "two", 2, 20), 1);
  // A document begun for one file cannot be saved to another. The attempt must neither create that
  // file nor spoil the document, which is saved to its own path next.
  EXPECT_THAT([&] { writer.iSEDSaveToFile(folder / "other.pdf"); }, FailsWith("other.pdf"));
  writer.iSEDSaveToFile(path);
  EXPECT_THAT([&] { writer.iSEDSaveToFile(path); }, FailsWith("out.pdf"));
  EXPECT_FALSE(FindFile(folder / "other.pdf"));
  EXPECT_TRUE(IsValidPdf(path));
  EXPECT_THAT(PdfPageTexts(path), ElementsAre("one", "two"));
  EXPECT_THAT(PdfOutlines(path), ElementsAre("two @2:20"));
}

TEST_F(Pdf, AbsurdNumbersAndTextsStillGiveAValidFile) {
  // PDF has no way to write infinity or a number that is not one, so such values must not reach
  // the file as they are.
  pdf.iSEDDrawLine({NAN, -1e300}, {INFINITY, 1e-9});
  pdf.iSEDDrawRoundedBox({10, 10, -5, 0}, 99, pdf::Paint::kFillAndOutline);
  // The text holds bytes that are not valid UTF-8, and the font name has characters that would end
  // or change a name in PDF if they were not escaped.
  Write(20, "\xFF\xC3 )\r\n", "a/b (c) #1", false);
  pdf.iSEDAddLinkToWeb({10, 20, 30, 40}, "https://example.org/ä b)");
  // An outline with an unknown parent or page is refused with 0, where a real one gets a number
  // from 1 on.
  EXPECT_EQ(pdf.iSEDNewOutline(5, "no such parent", 1, 0), 0);
  EXPECT_EQ(pdf.iSEDNewOutline(0, "no such page", 2, 0), 0);
  Save();
  // The box of 30 by 40 at 10, 20 is expected back as its corners, up to 40, 60. In the address
  // the space and the letter outside ASCII are escaped, while the parenthesis stays.
  EXPECT_THAT(PdfLinks(path),
              ElementsAre(testing::FieldsAre("https://example.org/%C3%A4%20b)", 1, 10, 20, 40, 60)));
}

}  // namespace
}  // namespace norvex::test
