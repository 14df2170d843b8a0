/*
 * Converts dates and times to and from text, with Settings choosing order, separators, century and
 * clock. ParseDateTime splits its text into runs of digits, lets PlacesOf say which run is which,
 * and builds the result through MakeDate and MakeDateTime. Input that makes no valid moment gives
 * an empty DateTime instead of an error, so callers have to test for it. The Append functions
 * write at the end of `out`, and mostly write an empty value as blanks of the same width.
 */
#include "platform/language/dates.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

constexpr std::string_view kDigits = "0123456789";

// Where year, month and day stand in a written date.
struct Places {
  size_t year;
  size_t month;
  size_t day;
};

Places PlacesOf(DateOrder order) {
  // The rows are indexed by DateOrder and must keep its order. In {2, 1, 0} the day comes first
  // and the year last.
  constexpr Places kPlaces[] = {{2, 0, 1}, {2, 1, 0}, {0, 1, 2}};
  return kPlaces[static_cast<size_t>(order)];
}

// Only the last two digits are written, so the year 2021 gives "21".
void AppendTwoDigits(std::string& out, int number, bool blank) {
  out += blank ? ' ' : static_cast<char>('0' + number / 10 % 10);
  out += blank ? ' ' : static_cast<char>('0' + number % 10);
}

void AppendNamedFormat(std::string& out, Date date, bool isLong) {
  const auto [year, month, day] = ToCivil(date);
  if (year == 0) return;
  out += isLong ? fmt::format("{}, {} {}, {}", DayName(date), MonthName(date), day, year)
                : fmt::format("{}/{}/{}", month, day, year);
}

// The first six runs of digits.
std::vector<std::string_view> DigitRuns(std::string_view text) {
  std::vector<std::string_view> runs;
  for (size_t at; runs.size() < 6 && (at = text.find_first_of(kDigits)) != std::string_view::npos;) {
    // If the digits reach the end of the text, the count is larger than what is left, and substr
    // cuts it off there.
    runs.push_back(text.substr(at, text.find_first_not_of(kDigits, at) - at));
    text.remove_prefix(at + runs.back().size());
  }
  return runs;
}

int NumberAt(const std::vector<std::string_view>& runs, size_t index) {
  if (index >= runs.size()) return 0;
  int number = 0;
  // The cap keeps a long run of digits from overflowing an int. A missing run counts as 0, so
  // "2:05" has 0 seconds.
  for (const char digit : runs[index]) number = std::min(number * 10 + (digit - '0'), 100000);
  return number;
}

int WithCentury(int shortYear, const Settings& settings) {
  const int first = RolloverYear(settings);
  // Picks the year within the hundred that start at `first`. With 1975, 21 gives 1975 + 46 = 2021,
  // and 80 gives 1975 + 5 = 1980.
  return first + (shortYear - first % 100 + 100) % 100;
}

TimeOfDay ReadTime(std::string_view text, const std::vector<std::string_view>& runs, size_t first) {
  TimeOfDay time{NumberAt(runs, first), NumberAt(runs, first + 1), NumberAt(runs, first + 2)};
  const std::string_view suffix = text.substr(text.find_last_of(kDigits) + 1);
  // Only the text after the last digit counts as the suffix. "2 PM" becomes 14, "12 PM" stays 12
  // and "12 AM" becomes 0.
  if (time.hour < 12 && ContainsIgnoringCase(suffix, "P")) time.hour += 12;
  if (time.hour == 12 && ContainsIgnoringCase(suffix, "A")) time.hour = 0;
  return time;
}

}  // namespace

TimeOfDay TimeOf(DateTime moment) {
  const auto seconds = static_cast<int>(moment.seconds % DateTime::kSecondsPerDay);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}

DateTime MakeDateTime(Date date, TimeOfDay time) {
  const auto [hour, minute, second] = time;
  // An empty date makes the whole moment empty, whatever the time.
  if (date == Date{} || std::min({hour, minute, second}) < 0 || hour > 23 || minute > 59 || second > 59)
    return {};
  return {MidnightOf(date).seconds + hour * 3600 + minute * 60 + second};
}

DateTime FromUnixTime(int64_t seconds) {
  const std::time_t time = seconds;
  std::tm local{};
  localtime_r(&time, &local);
  // The tm fields count years from 1900 and months from 0.
  return MakeDateTime(MakeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(Date{}),
                      {local.tm_hour, local.tm_min, local.tm_sec});
}

DateTime Now() {
  return FromUnixTime(std::time(nullptr));
}

int DayOfWeek(Date date) {
  // Sunday is 1 and Saturday 7, while an empty date gives 0, which DayName maps to an empty name.
  // Day 2451545 leaves 5 after division by 7, which gives 7.
  return date.julianDay <= 0 ? 0 : (date.julianDay % 7 + 1) % 7 + 1;
}

std::string_view DayName(Date date) {
  constexpr std::string_view kNames[] = {"",          "Sunday",   "Monday", "Tuesday",
                                         "Wednesday", "Thursday", "Friday", "Saturday"};
  return kNames[DayOfWeek(date)];
}

std::string_view MonthName(Date date) {
  constexpr std::string_view kNames[] = {"",        "January",  "February", "March",  "April",
                                         "May",     "June",     "July",     "August", "September",
                                         "October", "November", "December"};
  return kNames[ToCivil(date).month];
}

void AppendDate(std::string& out, Date date, const Settings& settings) {
  const std::string_view name = settings.dateName;
  if (name == "LONG" || name == "SHORT") return AppendNamedFormat(out, date, name == "LONG");
  const auto [year, month, day] = ToCivil(date);
  const Places places = PlacesOf(settings.dateOrder);
  for (size_t place = 0; place < 3; ++place) {
    if (place > 0) out += settings.mark.empty() ? settings.dateSeparator : settings.mark;
    // The century comes just before the two digits of the year: "20", then "21".
    if (place == places.year && settings.century) AppendTwoDigits(out, year / 100, month == 0);
    AppendTwoDigits(out, place == places.year ? year : place == places.month ? month : day, month == 0);
  }
}

void AppendTime(std::string& out, DateTime moment, const Settings& settings) {
  const auto [hour, minute, second] = TimeOf(moment);
  const bool blank = moment == DateTime{};
  // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
  AppendTwoDigits(out, settings.hours == 12 ? (hour + 11) % 12 + 1 : hour, blank);
  AppendTwoDigits(out += ':', minute, blank);
  if (settings.seconds) AppendTwoDigits(out += ':', second, blank);
  if (settings.hours == 12) out += blank ? "   " : hour < 12 ? " AM" : " PM";
}

void AppendDateTime(std::string& out, DateTime moment, const Settings& settings) {
  AppendDate(out, DateOf(moment), settings);
  AppendTime(out += ' ', moment, settings);
}

std::string ClockText(DateTime moment) {
  const auto [hour, minute, second] = TimeOf(moment);
  return fmt::format("{:02}:{:02}:{:02}", hour, minute, second);
}

int RolloverYear(const Settings& settings) {
  // Without a setting the window moves with the clock and starts 50 years before the current year.
  return settings.rolloverYear ? *settings.rolloverYear : ToCivil(DateOf(Now())).year - 50;
}

DateTime ParseDateTime(std::string_view text, const Settings& settings) {
  const auto runs = DigitRuns(text);
  if (runs.size() < 2) return {};
  // A time alone lies on the day that the run time counts from.
  if (text.find(':') == text.find_first_not_of(kDigits, text.find_first_of(kDigits))) {
    return MakeDateTime(MakeDate(1899, 12, 30).value_or(Date{}), ReadTime(text, runs, 0));
  }
  if (runs.size() < 3) return {};
  // A caret or a form like "2021-03-07T14:05" fixes the order, whatever the settings say.
  const bool yearFirst =
      TrimLeft(text).starts_with('^') || (runs[0].size() == 4 && text.find('T') != std::string_view::npos);
  const Places places = PlacesOf(yearFirst ? DateOrder::kYearMonthDay : settings.dateOrder);
  int year = NumberAt(runs, places.year);
  // The length of the run decides, not its value, so "0021" stays the year 21.
  if (runs[places.year].size() <= 2) year = WithCentury(year, settings);
  const auto date = MakeDate(year, NumberAt(runs, places.month), NumberAt(runs, places.day));
  return MakeDateTime(date.value_or(Date{}), ReadTime(text, runs, 3));
}

}  // namespace norvex
