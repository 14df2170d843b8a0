// Numbers as a PDF holds them: to three decimals, without an exponent, and of a size that readers accept.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace norvex::pdf {

inline int64_t Thousandths(double number) {
  constexpr double kLargest = 1e6;
  if (std::isnan(number)) return 0;
  return static_cast<int64_t>(std::clamp(number, -kLargest, kLargest) * 1000 + (number < 0 ? -0.5 : 0.5));
}

inline void AppendThousandths(std::string& text, int64_t thousandths) {
  char digits[24];
  char* end = digits;
  if (thousandths < 0) *end++ = '-';
  const int64_t magnitude = std::abs(thousandths);
  end = std::to_chars(end, end + 16, magnitude / 1000).ptr;
  int fraction = static_cast<int>(magnitude % 1000);
  if (fraction != 0) *end++ = '.';
  for (; fraction != 0; fraction = fraction % 100 * 10) *end++ = static_cast<char>('0' + fraction / 100);
  text.append(digits, end - digits);
}

}  // namespace norvex::pdf
