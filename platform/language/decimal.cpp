#include "platform/language/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text/error.h"

namespace norvex {
namespace {

constexpr int kCurrencyDecimals = 4;

}  // namespace

Decimal::Decimal(const Value& number, int decimals) {
  if (number.Is(Value::Type::kCurrency)) {
    const auto units = static_cast<uint64_t>(number.AsCurrency().units);
    negative_ = number.AsCurrency().units < 0;
    ReadUnits(negative_ ? 0 - units : units, kCurrencyDecimals);
  } else {
    const double value = number.AsDouble();
    negative_ = value < 0;
    finite_ = std::isfinite(value);
    if (finite_) ReadDouble(std::abs(value), decimals);
  }
  Round(std::clamp(decimals, -400, 400));
}

void Decimal::ReadUnits(uint64_t units, int decimals) {
  count_ = static_cast<int>(std::to_chars(digits_.begin(), digits_.end(), units).ptr - digits_.begin());
  point_ = count_ - decimals;
}

void Decimal::ReadDouble(double magnitude, int decimals) {
  static constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  constexpr double kLarge = 1e13;
  // Nearly every number is far enough from a half for binary arithmetic to round it rightly.
  if (decimals >= 0 && decimals < std::ssize(kScales) && magnitude * kScales[decimals] < kLarge) {
    const double scaled = magnitude * kScales[decimals];
    const auto units = static_cast<uint64_t>(scaled);
    const double rest = scaled - static_cast<double>(units);
    if (std::abs(rest - 0.5) > 0.02) return ReadUnits(units + (rest > 0.5 ? 1 : 0), decimals);
  }
  // A large number needs more than 15 digits to keep its cents.
  char text[32];
  constexpr auto kForm = std::chars_format::scientific;
  char* const end = magnitude < kLarge ? std::to_chars(text, std::end(text), magnitude, kForm, 14).ptr
                                       : std::to_chars(text, std::end(text), magnitude, kForm).ptr;
  char* const mark = std::find(text, end, 'e');
  count_ = static_cast<int>(std::remove_copy(text, mark, digits_.begin(), '.') - digits_.begin());
  std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, point_);
  ++point_;
}

void Decimal::Round(int decimals) {
  const bool up = DigitAt(-decimals - 1) >= '5';
  count_ = std::clamp(point_ + decimals, 0, count_);
  while (count_ > 0 && digits_[count_ - 1] == (up ? '9' : '0')) --count_;
  if (!up) return;
  if (count_ > 0) {
    ++digits_[count_ - 1];
  } else {
    digits_[count_++] = '1';
    ++point_;
  }
}

void Decimal::AppendDigits(std::string& out, int decimals, std::string_view point,
                           std::string_view separator) const {
  if (!finite_) {
    out.append(10, '*');
    return;
  }
  for (int power = std::max(HighestPower(), 0); power >= -decimals; --power) {
    if (power == -1) out += point;
    out += DigitAt(power);
    if (power > 0 && power % 3 == 0) out += separator;
  }
}

std::string Decimal::Text(int decimals, std::string_view point) const {
  std::string text = IsNegative() ? "-" : "";
  AppendDigits(text, decimals, point);
  return text;
}

std::string Decimal::ScientificText(int decimals, std::string_view point) const {
  Decimal mantissa = *this;
  mantissa.point_ = 1;
  return fmt::format("{}E{:+}", mantissa.Text(decimals, point), HighestPower());
}

double Decimal::ToDouble() const {
  if (count_ == 0) return finite_ ? 0 : HUGE_VAL;
  char text[32];
  char* end = std::copy_n(digits_.begin(), count_, text);
  *end++ = 'e';
  end = std::to_chars(end, std::end(text), LowestPower()).ptr;
  double magnitude = HUGE_VAL;
  std::from_chars(text, end, magnitude);
  return negative_ ? -magnitude : magnitude;
}

Currency ToCurrency(const Value& number) {
  if (number.Is(Value::Type::kCurrency)) return number.AsCurrency();
  if (!(std::abs(number.AsDouble()) < 922337203685477.0)) throw Error("the amount is too large for currency");
  const Decimal decimal(number, kCurrencyDecimals);
  int64_t units = 0;
  for (int power = decimal.HighestPower(); power >= -kCurrencyDecimals; --power) {
    units = units * 10 + (decimal.DigitAt(power) - '0');
  }
  return {decimal.IsNegative() ? -units : units};
}

}  // namespace norvex
