/*
 * Turns text, numbers, bytes and links into forms that XML, HTML and other text formats can hold.
 * Escaping works from one byte table: stretches of plain bytes are copied whole, and the rest is
 * decoded and judged character by character. Both link functions clean the link first and judge
 * the result, so the address tested is the address written.
 */
#include "platform/text/markup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {

namespace {

// Printable ASCII that XML takes as it stands, by byte.
constexpr auto kPlainXml = [] {
  std::array<bool, 256> plain{};
  // Controls, DEL and bytes from 0x80 stay false and so take the decoding path.
  for (int byte = ' '; byte < 0x7F; ++byte)
    plain[byte] = byte != '&' && byte != '<' && byte != '>' && byte != '"';
  return plain;
}();

bool RunsCode(std::string_view address) {
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme = ToLower(address.substr(0, colon));
  // Blanks go before the comparison, so that "Java Script:x" is still seen as "javascript".
  std::erase(scheme, ' ');
  return scheme == "javascript" || scheme == "vbscript" || scheme == "data";
}

// The link without what some writer would leave out or a browser skip.
std::string Cleaned(std::string_view link) {
  std::string address;
  for (size_t offset = 0; offset < link.size();) {
    const char32_t character = NextCharacter(link, offset);
    if (!IsControlCharacter(character) && character != 0xFFFE && character != 0xFFFF)
      AppendCharacter(address, character);
  }
  // Trimming comes last, because a blank behind a leading control character is outermost only once
  // that character is gone.
  return std::string(Trim(address));
}

}  // namespace

bool IsPlainXml(std::string_view text) {
  return std::ranges::all_of(text, [](char byte) { return kPlainXml[static_cast<unsigned char>(byte)]; });
}

void AppendXmlEscaped(std::string& out, std::string_view text) {
  for (size_t offset = 0; offset < text.size();) {
    // Copy a run of plain characters at once: most text is made of them.
    size_t plain = offset;
    while (plain < text.size() && kPlainXml[static_cast<unsigned char>(text[plain])]) ++plain;
    out.append(text, offset, plain - offset);
    offset = plain;
    if (offset == text.size()) break;
    switch (const char32_t character = NextCharacter(text, offset)) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // An XML parser turns a bare CR into LF; only the reference keeps it.
      case '\r': out += "&#13;"; break;
      case '\n':
      case '\t': out += static_cast<char>(character); break;
      default:
        if (character < ' ' || character == 0xFFFE || character == 0xFFFF) break;
        // Of ASCII, only DEL gets here.
        if (character < 0x80) {
          out += static_cast<char>(character);
        } else {
          AppendCharacter(out, character);
        }
    }
  }
}

void AppendFixed(std::string& out, double number, int decimals) {
  constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const double scaled = std::abs(number) * kScales[decimals] + 0.5;
  // The cap keeps the cast within range and the text within 20 of the 24 places; NaN is written as
  // zero.
  auto units = static_cast<uint64_t>(std::isnan(scaled) ? 0 : std::min(scaled, 1e18));
  // A number that rounds to zero gets no sign: -0.001 with two decimals gives 0.00.
  if (number < 0 && units != 0) out += '-';
  char digits[24];
  char* first = std::end(digits);
  // Digits are filled in from the right, with at least one before the point: 0.05 with two
  // decimals has 5 units and gives 0.05.
  for (int place = 0; units != 0 || place <= decimals; ++place, units /= 10) {
    if (place == decimals && decimals > 0) *--first = '.';
    *--first = static_cast<char>('0' + units % 10);
  }
  out.append(first, static_cast<size_t>(std::end(digits) - first));
}

std::string ToBase64(std::string_view bytes) {
  std::string text;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const std::string_view group = bytes.substr(at, 3);
    uint32_t bits = 0;
    for (size_t i = 0; i < group.size(); ++i) bits |= static_cast<unsigned char>(group[i]) << (16 - 8 * i);
    // A group of n bytes gives n + 1 digits and is filled up with "=": "M" becomes "TQ==".
    for (size_t i = 0; i < 4; ++i) text += i <= group.size() ? kBase64Digits[bits >> (18 - 6 * i) & 63] : '=';
  }
  return text;
}

std::string LinkToWrite(std::string_view link) {
  std::string address = Cleaned(link);
  return RunsCode(address) ? std::string() : address;
}

bool LinkRunsCode(std::string_view link) {
  return RunsCode(Cleaned(link));
}

}  // namespace norvex
