#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table/value.h"

namespace norvex {

// The most decimals that a number is written with.
inline constexpr int kMaxDecimals = 18;

// The decimal digits of a number or currency amount, rounded half away from zero. A number counts with the 15
// digits that it is sure of, so 2.675 rounds up although its binary value lies just below.
class Decimal {
 public:
  // Negative `decimals` round to tens, hundreds and so on.
  Decimal(const Value& number, int decimals);

  bool IsFinite() const { return finite_; }
  bool IsZero() const { return count_ == 0 && finite_; }
  bool IsNegative() const { return negative_ && count_ > 0; }

  // The power of ten of the first digit that is not zero, and of the last; 0 for zero.
  int HighestPower() const { return count_ > 0 ? point_ - 1 : 0; }
  int LowestPower() const { return count_ > 0 ? point_ - count_ : 0; }
  // How many digits stand before the point: none for 0.5.
  int WholeDigits() const { return count_ > 0 && point_ > 0 ? point_ : 0; }

  char DigitAt(int power) const {
    const int index = point_ - 1 - power;
    return index >= 0 && index < count_ ? digits_[index] : '0';
  }

  // Without a sign: "1,234.50", "0.5". Asterisks when the number is not finite.
  void AppendDigits(std::string& out, int decimals, std::string_view point,
                    std::string_view separator = {}) const;
  // "-1234.50"
  std::string Text(int decimals, std::string_view point) const;
  // "-1.23E+3"; the digits beyond `decimals` are cut off.
  std::string ScientificText(int decimals, std::string_view point) const;

  double ToDouble() const;

 private:
  void ReadUnits(uint64_t units, int decimals);
  void ReadDouble(double magnitude, int decimals);
  void Round(int decimals);

  std::array<char, 20> digits_{};  // neither the first nor the last is zero
  int count_ = 0;
  int point_ = 0;  // the point stands behind this many digits
  bool negative_ = false;
  bool finite_ = true;
};

// A number rounded to four decimals, or the amount itself. Throws when it is too large.
Currency ToCurrency(const Value& number);

}  // namespace norvex
