/*
 * Converts text between UTF-8 and a code page. For a single-byte page the constructor runs iconv
 * once and fills a table and its inverse, which Decode and Encode then consult; a double-byte page
 * goes through iconv at each call that has more than ASCII. Get() builds a page on first request
 * and hands out the same one afterwards.
 */
#include "platform/text/code_page.h"

#include <iconv.h>

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

enum class Direction { kDecode, kEncode };

// Whatever cannot be converted becomes a question mark.
std::string Convert(std::string_view text, int codePage, Direction direction) {
  const std::string name = fmt::format("CP{}", codePage);
  const bool decode = direction == Direction::kDecode;
  iconv_t converter = decode ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
  if (reinterpret_cast<intptr_t>(converter) == -1) throw Error("code page {} is not supported", codePage);
  const Finally close([&] { iconv_close(converter); });

  // Four bytes of output for each byte of input, cut to the used length at the end.
  std::string result(text.size() * 4 + 4, '\0');
  char* out = result.data();
  size_t room = result.size();
  while (!text.empty()) {
    char* in = const_cast<char*>(text.data());
    size_t left = text.size();
    // Stops at the first thing it cannot convert, having advanced the pointers and counts past
    // what is done. What is left of the input tells whether that happened, so the result is not
    // looked at.
    iconv(converter, &in, &left, &out, &room);
    text.remove_prefix(text.size() - left);
    if (text.empty()) break;
    // When encoding, a whole UTF-8 character is skipped, so that it yields one question mark and
    // not one per byte.
    text.remove_prefix(decode ? 1 : Characters(text, 0, 1).size());
    *out++ = '?';
    --room;
  }
  iconv(converter, nullptr, nullptr, &out,
        &room);  // Hebrew holds a letter back, waiting for its vowel point.
  result.resize(result.size() - room);
  return result;
}

}  // namespace

const CodePage& CodePage::Get(int number) {
  static std::mutex mutex;
  static std::map<int, CodePage> known;
  // Held while a page is built, so two threads cannot build the same one. The reference outlives
  // the lock because a map does not move its elements on insertion.
  const std::scoped_lock lock(mutex);
  auto found = known.find(number);
  if (found == known.end()) found = known.emplace(number, CodePage(number)).first;
  return found->second;
}

CodePage::CodePage(int number) : number_(number) {
  if (IsDoubleByte()) return;
  // One conversion for all; the line feeds keep neighbours from combining.
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) bytes.append({static_cast<char>(byte), '\n'});
  const std::string decoded = Convert(bytes, number, Direction::kDecode);
  size_t offset = 0;
  for (char32_t byte = 0x80; byte <= 0xFF; ++byte) {
    const size_t end = decoded.find('\n', offset);
    char32_t character = NextCharacter(decoded, offset);
    // An unassigned byte arrives as Convert's question mark, hence below 0x80. Byte 0x81 then
    // stands for character 0x81, and 0xA5 for 0xF7A5.
    if (character < 0x80) character = byte < 0xA0 ? byte : 0xF700 + byte;  // unassigned, but must round-trip
    upperHalf_[byte - 0x80] = character;
    bytes_.emplace(character, static_cast<char>(byte));
    // Continues after the line feed, even if the byte decoded to several characters, of which the
    // first is kept.
    offset = end + 1;
  }
}

std::string CodePage::Decode(std::string_view bytes) const {
  if (IsAscii(bytes)) return std::string(bytes);
  if (IsDoubleByte()) return Convert(bytes, number_, Direction::kDecode);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) AppendCharacter(text, byte < 0x80 ? byte : upperHalf_[byte - 0x80]);
  return text;
}

std::string CodePage::Encode(std::string_view text) const {
  if (IsAscii(text)) return std::string(text);
  if (IsDoubleByte()) return Convert(text, number_, Direction::kEncode);
  std::string bytes;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t character = NextCharacter(text, offset);
    const auto found = bytes_.find(character);
    // bytes_ covers the upper half only, so ASCII characters are passed through without it.
    bytes += character < 0x80 ? static_cast<char>(character) : found == bytes_.end() ? '?' : found->second;
  }
  return bytes;
}

}  // namespace norvex
