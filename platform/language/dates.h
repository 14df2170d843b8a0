// Dates and date-times: their parts, and how they are written and read.
#pragma once

#include <string>
#include <string_view>

#include "platform/language/settings.h"
#include "platform/table/calendar.h"

namespace norvex {

inline bool IsCalendarValue(const Value& value) {
  return value.Is(Value::Type::kDate) || value.Is(Value::Type::kDateTime);
}

// Both take a date or a date-time.
inline Date DayOf(const Value& value) {
  return value.Is(Value::Type::kDateTime) ? DateOf(value.AsDateTime()) : value.AsDate();
}
inline DateTime MomentOf(const Value& value) {
  return value.Is(Value::Type::kDate) ? MidnightOf(value.AsDate()) : value.AsDateTime();
}

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

TimeOfDay TimeOf(DateTime moment);
// The empty date-time when there is no such time of day.
DateTime MakeDateTime(Date date, TimeOfDay time);
// In the local time zone.
DateTime FromUnixTime(int64_t seconds);
DateTime Now();

// 1 is Sunday; 0 for the empty date, whose names are empty.
int DayOfWeek(Date date);
std::string_view DayName(Date date);
std::string_view MonthName(Date date);

// As the settings say: "03/07/21", "02:05:09 PM" and both. An empty value has blanks for digits.
void AppendDate(std::string& out, Date date, const Settings& settings);
void AppendTime(std::string& out, DateTime moment, const Settings& settings);
void AppendDateTime(std::string& out, DateTime moment, const Settings& settings);

// "14:05:09" under any settings.
std::string ClockText(DateTime moment);

// The earliest year that two digits stand for.
int RolloverYear(const Settings& settings);

// A date in the order of the settings, or year first behind a caret, and then perhaps a time. Empty when the
// text is neither.
DateTime ParseDateTime(std::string_view text, const Settings& settings);

}  // namespace norvex
