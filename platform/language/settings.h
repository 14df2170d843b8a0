#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  std::optional<int>
      rolloverYear;  // two-digit years are read as this or later; else within 50 years of today
  int hours = 12;
  bool seconds = true;
  int firstDayOfWeek = 1;  // SET FDOW; 1 is Sunday
  int firstWeek = 1;       // SET FWEEK
  int memoWidth = 50;
  int decimals = 2;
  std::string point = ".";
  std::string separator = ",";
  std::string currency = "$";
  bool currencyLeft = true;
  std::string nullDisplay = ".NULL.";
  // SET TALK, CONSOLE, PRINTER and DEVICE. Code shows and prints nothing, so they change nothing; they are
  // kept for code that saves them and puts them back.
  bool talk = false;
  bool console = false;
  bool printer = false;
  std::string device = "SCREEN";

  // SET DATE. The name may be cut to four letters; throws when it is unknown.
  void SetDateFormat(std::string_view name);
};

}  // namespace norvex
