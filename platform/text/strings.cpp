/*
 * Searches, compares, splits and replaces UTF-8 text, and makes unique names. The comparisons that
 * ignore case share one matcher, which decodes both texts and compares them character by character
 * in upper case. The split functions return views into the caller's text, which must outlive them.
 */
#include "platform/text/strings.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>

#include "platform/text/utf8.h"

namespace norvex {
namespace {

// How many bytes of `text` match `prefix`, or npos.
size_t MatchIgnoringCase(std::string_view text, std::string_view prefix) {
  size_t inText = 0;
  for (size_t inPrefix = 0; inPrefix < prefix.size();) {
    if (inText == text.size()) return std::string_view::npos;
    if (ToUpper(NextCharacter(text, inText)) != ToUpper(NextCharacter(prefix, inPrefix))) {
      return std::string_view::npos;
    }
  }
  // This can differ from the prefix's size, as the two cases of a letter may take different
  // numbers of bytes.
  return inText;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return MatchIgnoringCase(a, b) == a.size();
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return MatchIgnoringCase(text, prefix) != std::string_view::npos;
}

size_t FindIgnoringCase(std::string_view text, std::string_view part, size_t from) {
  // Stepping by whole characters keeps a match from starting inside one.
  for (size_t offset = from; offset < text.size(); NextCharacter(text, offset)) {
    if (StartsWithIgnoringCase(text.substr(offset), part)) return offset;
  }
  return std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match forever. Inserted text is not searched again: "aaa" with "aa"
  // replaced by "b" gives "ba".
  for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
    parts.push_back(text.substr(0, at));
  }
  parts.push_back(text);
  return parts;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
    lines.emplace_back(text.begin(), end);
    text.remove_prefix(lines.back().size());
    // CR LF is taken as one break, so "a\r\n\r\nb" gives "a", "" and "b".
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
  }
  return lines;
}

std::string UniqueName() {
  // The start has at most 46 bits, which fit in nine base-36 digits, and the shift leaves 16384
  // names between neighbouring starts.
  static std::atomic<uint64_t> next = uint64_t{std::random_device()()} << 14;
  std::string name(10, '_');
  uint64_t number = next++;
  for (size_t i = name.size() - 1; i > 0; --i, number /= 36) {
    name[i] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[number % 36];
  }
  return name;
}

}  // namespace norvex
