/*
 * Converts between calendar dates and day numbers by way of std::chrono, whose days count from 1
 * January 1970, shifted by a constant: 2 January 1970 becomes 2440589.
 */
#include "platform/table/calendar.h"

#include <chrono>

namespace norvex {
namespace {

constexpr int kJulianDayOf1970 = 2440588;

}  // namespace

std::optional<Date> MakeDate(int year, int month, int day) {
  // Checked first because the chrono types hold narrower numbers than int; ok() then rejects days
  // such as 30 February.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const auto civil = std::chrono::year(year) / month / day;
  if (!civil.ok()) return std::nullopt;
  return Date{
      static_cast<int32_t>(std::chrono::sys_days(civil).time_since_epoch().count() + kJulianDayOf1970)};
}

CivilDate ToCivil(Date date) {
  if (date.julianDay <= 0) return {};
  const std::chrono::year_month_day civil{
      std::chrono::sys_days(std::chrono::days(date.julianDay - kJulianDayOf1970))};
  return {static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
          static_cast<int>(static_cast<unsigned>(civil.day()))};
}

}  // namespace norvex
