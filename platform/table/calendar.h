#pragma once

#include <optional>

#include "platform/table/value.h"

namespace norvex {

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Nothing when there is no such day in the years 1 to 9999.
std::optional<Date> MakeDate(int year, int month, int day);

// All zeros for the empty date.
CivilDate ToCivil(Date date);

inline Date DateOf(DateTime moment) {
  return {static_cast<int32_t>(moment.seconds / DateTime::kSecondsPerDay)};
}

inline DateTime MidnightOf(Date date) {
  return {date.julianDay * DateTime::kSecondsPerDay};
}

}  // namespace norvex
