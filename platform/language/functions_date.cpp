// Dates and times.
#include <algorithm>
#include <chrono>

#include "platform/language/dates.h"
#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// From year, month and day; empty for a day that the month lacks.
Date DateFromParts(Arguments arguments) {
  // The table can only set a lowest and a highest count, so one or two arguments are refused here.
  if (arguments.size() < 3) throw Error("a year, a month and a day are expected");
  const CivilDate parts{Integer(arguments[0]), Integer(arguments[1]), Integer(arguments[2])};
  // Asking for the first of the month tests year and month apart from the day. Month 13 or day 32
  // is therefore an error, while 31 February passes and gives the empty date below.
  if (!MakeDate(parts.year, parts.month, 1) || parts.day < 1 || parts.day > 31) {
    throw Error("there is no date {}-{}-{}", parts.year, parts.month, parts.day);
  }
  return MakeDate(parts.year, parts.month, parts.day).value_or(Date{});
}

// Without arguments this is the current day.
Value NewDate(Runtime&, Arguments arguments) {
  return arguments.empty() ? DateOf(Now()) : DateFromParts(arguments);
}

// Hours, minutes and seconds that are left out count as 0.
Value NewDateTime(Runtime&, Arguments arguments) {
  if (arguments.empty()) return Now();
  const Date date = DateFromParts(arguments);
  const DateTime moment = MakeDateTime(
      date, {IntegerOr(arguments, 3, 0), IntegerOr(arguments, 4, 0), IntegerOr(arguments, 5, 0)});
  // A time of day that moves the moment to another date is refused.
  if (DateOf(moment) != date) throw Error("there is no such time of day");
  return moment;
}

Value Time(Runtime&, Arguments) {
  return ClockText(Now());
}

Value Seconds(Runtime&, Arguments) {
  // The clock is read once, so that the whole seconds and the milliseconds belong to the same
  // instant.
  const int64_t milliseconds =
      std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  // Only whole seconds go through `FromUnixTime`, and the remainder by the length of a day leaves
  // the time since midnight. The milliseconds are added again below: 01:00:00.250 gives 3600.25.
  const int64_t seconds = FromUnixTime(milliseconds / 1000).seconds % DateTime::kSecondsPerDay;
  return Number{static_cast<double>(seconds * 1000 + milliseconds % 1000) / 1000, 3};
}

// The table picks the field through the member pointer, so one function serves DAY, MONTH and
// YEAR.
template <int CivilDate::*kPart>
Value DatePart(Runtime&, Arguments arguments) {
  return ToCivil(DayOf(arguments[0])).*kPart;
}

template <int TimeOfDay::*kPart>
Value TimePart(Runtime&, Arguments arguments) {
  return TimeOf(MomentOf(arguments[0])).*kPart;
}

template <std::string_view (*kName)(Date)>
Value Name(Runtime&, Arguments arguments) {
  return kName(DayOf(arguments[0]));
}

// An argument from 1 to `highest`: 1 when it is left out, the setting when it is 0.
int Option(Arguments arguments, size_t index, int highest, int setting) {
  const int given = IntegerOr(arguments, index, 1);
  const int option = given == 0 ? setting : given;
  // The range applies to the setting as well as to a given argument. The message counts arguments
  // from 1, the index from 0.
  if (option < 1 || option > highest)
    throw Error("argument {} must lie between 1 and {}", index + 1, highest);
  return option;
}

// Gives 0 for the first day of the week and 6 for its last. Adding 7 keeps the remainder from
// going negative: day 1 in a week that starts on day 2 gives (1 - 2 + 7) % 7 = 6.
int DaysIntoWeek(Date date, int firstDay) {
  return (DayOfWeek(date) - firstDay + 7) % 7;
}

// An empty date gives 0 before the option is looked at, so a wrong first day goes unreported
// there. `Week` reads its options first and does report them.
Value Weekday(Runtime& runtime, Arguments arguments) {
  const Date date = DayOf(arguments[0]);
  return date == Date{}
             ? 0
             : DaysIntoWeek(date, Option(arguments, 1, 7, runtime.GetSettings().firstDayOfWeek)) + 1;
}

// A week belongs to the year of its last day, of its middle day or of its first day: so the first week is the
// one that holds 1 January, the first with four days in the year, or the first full one.
Value Week(Runtime& runtime, Arguments arguments) {
  const Date date = DayOf(arguments[0]);
  const int rule = Option(arguments, 1, 3, runtime.GetSettings().firstWeek);
  const int firstDay = Option(arguments, 2, 7, runtime.GetSettings().firstDayOfWeek);
  if (date == Date{}) return 0;
  // Goes back to the start of the week and then 6, 3 or 0 days on for rules 1, 2 and 3. Friday 1
  // January 2021, in weeks from Monday, lies 4 days in: the deciding days are 3 January 2021, 31
  // December 2020 and 28 December 2020, which give weeks 1, 53 and 52.
  const Date deciding{date.julianDay - DaysIntoWeek(date, firstDay) + 3 * (3 - rule)};
  // Counts full weeks since 1 January of the deciding day's year, which need not be the year of
  // the date itself. If that 1 January cannot be made, the difference is 0 and the week 1.
  return (deciding.julianDay - MakeDate(ToCivil(deciding).year, 1, 1).value_or(deciding).julianDay) / 7 + 1;
}

Value Quarter(Runtime&, Arguments arguments) {
  const int month = ToCivil(DayOf(arguments[0])).month;
  // The second argument is the month in which the year starts. With a start in April, February
  // gives (2 - 4 + 12) % 12 = 10, and 10 / 3 + 1 is quarter 4. Month 0 marks an empty date.
  return month == 0 ? 0 : (month - Option(arguments, 1, 12, 1) + 12) % 12 / 3 + 1;
}

Value GoMonth(Runtime&, Arguments arguments) {
  const CivilDate from = ToCivil(DayOf(arguments[0]));
  // Months are counted in one running number with January as 0, so that the addition carries into
  // the year.
  const int months = from.year * 12 + from.month - 1 + Integer(arguments[1]);
  // The day is lowered until the month has it: one month after 31 January 2024, days 31 and 30
  // fail and 29 February is returned. The day never rises, so a month after 29 February is 29
  // March. When no day fits, the result is the empty date.
  for (int day = from.day; day > 0; --day) {
    if (const auto date = MakeDate(months / 12, months % 12 + 1, day)) return *date;
  }
  return Date{};
}

Value SortableDate(Runtime&, Arguments arguments) {
  const auto [year, month, day] = ToCivil(DayOf(arguments[0]));
  // Year, month and day are put into one number, so 5 March 2024 gives 20240305. An empty date
  // gives as many spaces, which keeps the width the same and sorts before every digit.
  return month == 0 ? std::string(8, ' ') : fmt::format("{:08}", year * 10000 + month * 100 + day);
}

Value DateText(Runtime& runtime, Arguments arguments) {
  // The mere presence of a second argument asks for the sortable form; its value is not read.
  if (arguments.size() > 1) return SortableDate(runtime, arguments);
  std::string text;
  AppendDate(text, DayOf(arguments[0]), runtime.GetSettings());
  return text;
}

Value DateTimeText(Runtime& runtime, Arguments arguments) {
  enum Form { kAsSet, kSortable, kTimeOnly, kIso };
  const DateTime moment = MomentOf(arguments[0]);
  const auto [year, month, day] = ToCivil(DateOf(moment));
  const int form = IntegerOr(arguments, 1, kAsSet);
  std::string text;
  switch (form) {
    case kAsSet: AppendDateTime(text, moment, runtime.GetSettings()); return text;
    case kTimeOnly: AppendTime(text, moment, runtime.GetSettings()); return text;
    case kSortable:
    case kIso: text = fmt::format("{:04}-{:02}-{:02}T{}", year, month, day, ClockText(moment)); break;
    default: throw Error("argument 2 must lie between 0 and 3");
  }
  // The sortable form is the ISO form with everything but the digits removed.
  if (form == kSortable) std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
  // An empty moment becomes spaces, as many as the chosen form has characters, so this must come
  // after the separators are removed.
  return month == 0 ? std::string(text.size(), ' ') : text;
}

template <bool kDayFirst>
Value SpelledDate(Runtime& runtime, Arguments arguments) {
  const Date date = DayOf(arguments[0]);
  const CivilDate parts = ToCivil(date);
  if (parts.month == 0) return "";
  // Without the century setting the first two of the four digits are cut off, so 2024 becomes 24.
  const std::string year = fmt::format("{:04}", parts.year).substr(runtime.GetSettings().century ? 0 : 2);
  return kDayFirst ? fmt::format("{:02} {} {}", parts.day, MonthName(date), year)
                   : fmt::format("{} {:02}, {}", MonthName(date), parts.day, year);
}

Value TextDateTime(Runtime& runtime, Arguments arguments) {
  return ParseDateTime(arguments[0].AsText(), runtime.GetSettings());
}

// Parses just as CTOT does and then drops the time.
Value TextDate(Runtime& runtime, Arguments arguments) {
  return DayOf(TextDateTime(runtime, arguments));
}

Value ToDate(Runtime&, Arguments arguments) {
  return DayOf(arguments[0]);
}

Value ToDateTime(Runtime&, Arguments arguments) {
  return MomentOf(arguments[0]);
}

// TIME accepts an argument, but `Time` does not read it.
constexpr Builtin kFunctions[] = {
    {"CDOW", 1, 1, Name<DayName>},
    {"CMONTH", 1, 1, Name<MonthName>},
    {"CTOD", 1, 1, TextDate},
    {"CTOT", 1, 1, TextDateTime},
    {"DATE", 0, 3, NewDate},
    {"DATETIME", 0, 6, NewDateTime},
    {"DAY", 1, 1, DatePart<&CivilDate::day>},
    {"DMY", 1, 1, SpelledDate<true>},
    {"DOW", 1, 2, Weekday},
    {"DTOC", 1, 2, DateText},
    {"DTOS", 1, 1, SortableDate},
    {"DTOT", 1, 1, ToDateTime},
    {"GOMONTH", 2, 2, GoMonth},
    {"HOUR", 1, 1, TimePart<&TimeOfDay::hour>},
    {"MDY", 1, 1, SpelledDate<false>},
    {"MINUTE", 1, 1, TimePart<&TimeOfDay::minute>},
    {"MONTH", 1, 1, DatePart<&CivilDate::month>},
    {"QUARTER", 1, 2, Quarter},
    {"SEC", 1, 1, TimePart<&TimeOfDay::second>},
    {"SECONDS", 0, 0, Seconds},
    {"TIME", 0, 1, Time},
    {"TTOC", 1, 2, DateTimeText},
    {"TTOD", 1, 1, ToDate},
    {"WEEK", 1, 3, Week},
    {"YEAR", 1, 1, DatePart<&CivilDate::year>},
};

}  // namespace

std::span<const Builtin> DateFunctions() {
  return kFunctions;
}

}  // namespace norvex
