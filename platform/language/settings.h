#pragma once

#include <string>

namespace norvex {

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

// The settings that change how values are written and read. Each data session has its own; EXACT and DELETED
// are the session's TableSettings.
struct Settings {
  std::string dateName = "AMERICAN";  // SET DATE
  DateOrder dateOrder = DateOrder::kMonthDayYear;
  std::string dateSeparator = "/";  // of the date format
  std::string mark;                 // SET MARK; overrides the separator when not empty
  bool century = false;
  int hours = 12;
  int decimals = 2;
  std::string point = ".";
  std::string separator = ",";
  std::string currency = "$";
  bool currencyLeft = true;
  std::string nullDisplay = ".NULL.";
};

}  // namespace norvex
