#include "platform/table/field_decoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/table/bytes.h"
#include "platform/table/calendar.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex::dbf {
namespace {

constexpr std::string_view kPadding(" \0", 2);
constexpr uint64_t kFirstDay = 1721426;  // of the year 1
constexpr uint64_t kLastDay = 5373484;   // of the year 9999

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

double DecodeUnusualNumber(std::string_view field) {
  std::string text(TrimLeft(Trim(field, kPadding), "+"));
  if (text.starts_with('*')) return HUGE_VAL;
  if (text.empty()) return 0;
  std::ranges::replace(text, ',', '.');
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    throw Error("it holds no number");
  }
  return number;
}

}  // namespace

double DecodeNumber(std::string_view digits) {
  // Up to 15 digits and their power of ten are exact as doubles, so one division rounds correctly.
  static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* next = digits.data();
  const char* const end = next + digits.size();
  while (next != end && *next == ' ') ++next;
  const bool negative = next != end && *next == '-';
  if (negative) ++next;
  if (end - next >= std::ssize(kPowers)) return DecodeUnusualNumber(digits);

  int64_t units = 0;
  for (; next != end && IsDigit(*next); ++next) units = units * 10 + (*next - '0');
  size_t decimals = 0;
  if (next != end && *next == '.') {
    for (++next; next != end && IsDigit(*next); ++next, ++decimals) units = units * 10 + (*next - '0');
  }
  if (next != end) return DecodeUnusualNumber(digits);
  return static_cast<double>(negative ? -units : units) / kPowers[decimals];
}

Date DecodeDate(std::string_view digits) {
  int number = 0;
  for (const char c : digits) {
    if (!IsDigit(c) && c != ' ' && c != '\0') throw Error("it holds no date");
    number = number * 10 + (IsDigit(c) ? c - '0' : 0);
  }
  if (number == 0) return {};
  const auto date = MakeDate(number / 10000, number / 100 % 100, number % 100);
  if (!date) throw Error("{} is no date", number);
  return *date;
}

DateTime DecodeDateTime(std::string_view bytes) {
  const uint64_t day = LittleEndian(bytes, 0, 4);
  const uint64_t seconds = (LittleEndian(bytes, 4, 4) + 500) / 1000;
  if (day == 0 || IsBlank(bytes)) return {};
  if (day < kFirstDay || day > kLastDay || seconds > DateTime::kSecondsPerDay) {
    throw Error("it holds no date-time");
  }
  return {static_cast<int64_t>(day * DateTime::kSecondsPerDay + seconds)};
}

}  // namespace norvex::dbf
