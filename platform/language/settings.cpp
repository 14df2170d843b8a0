/*
 * Looks a date format up by name in a fixed table and copies its full name, field order and
 * separator into the settings, which stay unchanged when the name is unknown.
 */
#include "platform/language/settings.h"

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

struct DateFormat {
  std::string_view name;
  DateOrder order;
  std::string_view separator;
};

using enum DateOrder;
constexpr DateFormat kDateFormats[] = {
    {"AMERICAN", kMonthDayYear, "/"}, {"ANSI", kYearMonthDay, "."},   {"BRITISH", kDayMonthYear, "/"},
    {"FRENCH", kDayMonthYear, "/"},   {"GERMAN", kDayMonthYear, "."}, {"ITALIAN", kDayMonthYear, "-"},
    {"JAPAN", kYearMonthDay, "/"},    {"TAIWAN", kYearMonthDay, "/"}, {"USA", kMonthDayYear, "-"},
    {"MDY", kMonthDayYear, "/"},      {"DMY", kDayMonthYear, "/"},    {"YMD", kYearMonthDay, "/"},
    {"SHORT", kMonthDayYear, "/"},    {"LONG", kMonthDayYear, "/"},
};

}  // namespace

void Settings::SetDateFormat(std::string_view name) {
  for (const DateFormat& format : kDateFormats) {
    // A name of fewer than four letters must match in full: "mdy" and "USA" do, "GER" does not,
    // while "GERM" and "GERMA" both give GERMAN.
    if (!StartsWithIgnoringCase(format.name, name) || (name.size() < 4 && name.size() != format.name.size()))
      continue;
    dateName = format.name;
    dateOrder = format.order;
    dateSeparator = format.separator;
    return;
  }
  throw Error("no date format {}", name);
}

}  // namespace norvex
