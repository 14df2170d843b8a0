/*
 * Feeds literal strings to the text helpers and compares the exact results, from UTF-8 positions
 * and letter case through code pages to the number, XML and link writers. The tests share no
 * fixture and no state, so their order does not matter. Malformed bytes are spelled as escapes,
 * since several cases turn on what becomes of them.
 */
#include "platform/text/code_page.h"
#include "platform/text/markup.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

TEST(Utf8, PositionsCountCharactersAndMalformedBytesCountOneEach) {
  EXPECT_EQ(CharacterCount("Zażółć"), 6);
  // Positions start at 1, so 2 with a length of 3 covers the second to the fourth character.
  EXPECT_EQ(Characters("Zażółć", 2, 3), "żół");
  EXPECT_EQ(Characters("Zażółć", 7), "");
  EXPECT_EQ(CharacterCount("a\xC3"), 2);
  // An encoded surrogate of three bytes and an overlong zero of two are malformed throughout,
  // hence 3 + 2 = 5.
  EXPECT_EQ(CharacterCount("\xED\xA0\x80\xC0\x80"), 5);
}

TEST(Utf8, LetterCaseCoversMoreThanAscii) {
  EXPECT_EQ(ToUpper("привет, łódź"), "ПРИВЕТ, ŁÓDŹ");
  // The result is a byte offset from 0: two letters of two bytes each and a space precede the
  // match.
  EXPECT_EQ(FindIgnoringCase("ёж Ёлка", "ёЛ"), 5);
  EXPECT_FALSE(EqualsIgnoringCase("name", "NAM"));
}

TEST(Strings, LinesEndInAnyBreak) {
  EXPECT_THAT(SplitLines("a\r\nb\rc\n\nd\r\n"), testing::ElementsAre("a", "b", "c", "", "d"));
}

TEST(CodePage, EverySingleByteRoundTrips) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  for (const int number : {437, 850, 852, 866, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256}) {
    const CodePage& page = CodePage::Get(number);
    EXPECT_EQ(page.Encode(page.Decode(bytes)), bytes) << number;
  }
}

TEST(CodePage, DecodesAndMarksWhatItCannotHold) {
  EXPECT_EQ(CodePage::Get(1251).Decode("\xCC\xE8\xF0"), "Мир");
  // The final 0x93 starts a two-byte character that is never completed, so it becomes a question
  // mark.
  EXPECT_EQ(CodePage::Get(932).Decode("\x93\xFA\x96\x7B\x93"), "日本?");
  EXPECT_EQ(CodePage::Get(1252).Encode("é Ж"), "\xE9 ?");
  EXPECT_THAT([] { CodePage::Get(1); }, FailsWith("code page 1"));
}

TEST(Markup, NumbersHaveFixedDecimalsAndNoNegativeZero) {
  // A tie goes away from zero (-0.25 becomes -0.3), and a value that rounds to zero loses its
  // sign.
  const std::tuple<double, int, std::string> cases[] = {
      {12.5, 3, "12.500"}, {-0.0004, 3, "0.000"}, {-0.25, 1, "-0.3"}, {999.5, 0, "1000"}};
  for (const auto& [number, decimals, expected] : cases) {
    std::string text;
    AppendFixed(text, number, decimals);
    EXPECT_EQ(text, expected);
  }
}

TEST(Markup, XmlTextKeepsPlainRunsAndEscapesOrDropsTheRest) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"Total 12.50", "Total 12.50"},
      {"a<b & \"c\">d", "a&lt;b &amp; &quot;c&quot;&gt;d"},
      {"&&<", "&amp;&amp;&lt;"},
      {"one\r\ntwo\tthree\x01\x1F end", "one&#13;\ntwo\tthree end"},
      {"Łódź \xEF\xBF\xBE\xEF\xBF\xBFż\x7F", "Łódź ż\x7F"},
  };
  for (const auto& [text, expected] : cases) {
    std::string out = "<t>";
    AppendXmlEscaped(out, text);
    EXPECT_EQ(out, "<t>" + std::string(expected)) << text;
  }
}

TEST(Markup, ALinkIsJudgedAsItWillBeWritten) {
  // Control characters and outer blanks are dropped before the scheme is judged, so "java", DEL,
  // "script:" is refused with an empty string, while the same word inside a path is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"https://a.example/x?y=1&z=%20#top", "https://a.example/x?y=1&z=%20#top"},
      {" \x01 http://a.example/\tb\xC2\x85"
       "c\x7F ",
       "http://a.example/bc"},
      {"https://a.example/javascript:x", "https://a.example/javascript:x"},
      {"\xEF\xBF\xBEmailto:a@b.c d\xC3", "mailto:a@b.c d\xEF\xBF\xBD"},
      {"javascript&#58;x", "javascript&#58;x"},
      {"java\x7Fscript:alert(1)", ""},
      {"java\xC2\x9Bscript:alert(1)", ""},
      {"\x01 Java\tScr\r\nipt:alert(1)", ""},
      {"java script:alert(1)", ""},
      {"VBScript:x", ""},
      {"DATA:text/html,x", ""},
      {" \x02 ", ""},
  };
  for (const auto& [link, written] : cases) EXPECT_EQ(LinkToWrite(link), written) << link;
}

}  // namespace
}  // namespace norvex::test
