#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace norvex {

// Converts between UTF-8 and one Windows or DOS code page.
class CodePage {
 public:
  // The code page of that number. Throws when the system cannot convert it.
  static const CodePage& Get(int number);

  int Number() const { return number_; }

  // In a single-byte code page every byte decodes, and encodes back to itself.
  std::string Decode(std::string_view bytes) const;

  // A character that the code page lacks becomes a question mark.
  std::string Encode(std::string_view text) const;

 private:
  explicit CodePage(int number);
  bool IsDoubleByte() const { return number_ >= 932 && number_ <= 950; }

  int number_;
  std::array<char32_t, 128> upperHalf_{};
  std::unordered_map<char32_t, char> bytes_;
};

}  // namespace norvex
