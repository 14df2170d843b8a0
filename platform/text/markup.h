// Pieces of XML, HTML and other text formats that must not depend on the locale or be upset by the data.
#pragma once

#include <string>
#include <string_view>

namespace norvex {

// Appends text that is safe in XML content and in a quoted attribute. Characters that XML cannot hold at all
// are left out.
void AppendXmlEscaped(std::string& out, std::string_view text);
// True when AppendXmlEscaped() would append the text as it is.
bool IsPlainXml(std::string_view text);

// Appends the number with exactly that many decimals (0 to 9), rounded half away from zero.
void AppendFixed(std::string& out, double number, int decimals);

inline constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
std::string ToBase64(std::string_view bytes);

// The C0 and C1 controls and DEL: HTML text leaves them out, and no link holds them.
constexpr bool IsControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

// The one rule for links: the address that every writer and the preview use for a link, or empty for none.
// It is the link without control characters, U+FFFE and U+FFFF (which XML cannot hold) and surrounding
// blanks, all of which some writer would leave out or a browser skip. What remains is judged as it will be
// written: empty when following it would run code (a javascript:, vbscript: or data: address, in any letter
// case, with blanks in its scheme too). A writer writes the answer as it is, encoded only as its format
// needs.
std::string LinkToWrite(std::string_view link);
// True when LinkToWrite() leaves the link out because following it would run code.
bool LinkRunsCode(std::string_view link);

}  // namespace norvex
