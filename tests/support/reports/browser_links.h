// Links read back as a browser reads them, independently of the library's own rule for them. Header only, so
// that the fuzz targets can use it too.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvex::test {

inline void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
  } else if (code < 0x10000) {
    out += {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
  } else {
    out += {static_cast<char>(0xF0 | code >> 18), static_cast<char>(0x80 | (code >> 12 & 0x3F)),
            static_cast<char>(0x80 | (code >> 6 & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
  }
}

// -1 for a character that is not a digit of that base (10 or 16).
inline int DigitValue(char c, int base) {
  if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  return base == 16 && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// An attribute's value with its character references decoded, once, as in HTML and XML: numeric ones and the
// named ones that could spell out a scheme.
inline std::string DecodedAttribute(std::string_view value) {
  constexpr std::pair<std::string_view, char> kNamed[] = {{"amp;", '&'},  {"lt;", '<'},      {"gt;", '>'},
                                                          {"quot;", '"'}, {"apos;", '\''},   {"colon;", ':'},
                                                          {"Tab;", '\t'}, {"NewLine;", '\n'}};
  std::string decoded;
  for (size_t at = 0; at < value.size(); ++at) {
    const std::string_view rest = value.substr(at + 1);
    if (value[at] != '&') {
      decoded += value[at];
    } else if (rest.starts_with('#')) {
      const int base = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X') ? 16 : 10;
      size_t end = base == 16 ? 2 : 1;
      uint32_t code = 0;
      for (; end < rest.size() && code < 0x110000; ++end) {
        const int digit = DigitValue(rest[end], base);
        if (digit < 0) break;
        code = code * base + digit;
      }
      if (end < rest.size() && rest[end] == ';') ++end;
      AppendUtf8(decoded, code);
      at += end;
    } else {
      bool named = false;
      for (const auto& [name, character] : kNamed) {
        if (!rest.starts_with(name)) continue;
        decoded += character;
        at += name.size();
        named = true;
        break;
      }
      if (!named) decoded += '&';
    }
  }
  return decoded;
}

// Whether following the address runs code: after the C0 controls and blanks around it and the tabs and line
// breaks in it are dropped, its scheme (letters first, then letters, digits, "+", "-" and ".", up to the
// first colon) is javascript, vbscript or data in any letter case.
inline bool RunsCodeInABrowser(std::string_view address) {
  while (!address.empty() && static_cast<unsigned char>(address.front()) <= ' ') address.remove_prefix(1);
  std::string scheme;
  for (const char c : address) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ':') return scheme == "javascript" || scheme == "vbscript" || scheme == "data";
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    if (!letter && (scheme.empty() ||
                    !(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')))
      return false;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return false;
}

// The values of every attribute `name`="..." in the markup, decoded.
inline std::vector<std::string> AttributeValues(std::string_view markup, std::string_view name) {
  std::vector<std::string> values;
  const std::string start = std::string(name) + "=\"";
  for (size_t at = markup.find(start); at != std::string_view::npos; at = markup.find(start, at)) {
    at += start.size();
    const size_t end = markup.find('"', at);
    if (end == std::string_view::npos) break;
    values.push_back(DecodedAttribute(markup.substr(at, end - at)));
  }
  return values;
}

}  // namespace norvex::test
