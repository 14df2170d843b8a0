/*
 * Folds values one by one into a count and two running numbers, whose meaning depends on the total
 * type, so no value has to be stored. Result only reads them and can be asked for at any time
 * between calls of Add.
 */
#include "shared/classes/norvex/engine/running_total.h"

#include <algorithm>
#include <cmath>

namespace norvex {

void RunningTotal::Add(const Value& value) {
  const bool isExtreme = type_ == cnTOTAL_LOWEST || type_ == cnTOTAL_HIGHEST;
  // Skipping a null keeps it out of the divisor too: 4, null, 8 average to 6.
  if (value.IsNull() && type_ != cnTOTAL_COUNT && !(isExtreme && count_ == 0)) return;

  const Number number = value.IsNumeric() ? value.AsNumber() : Number{};
  const long double x = number.value;
  decimals_ = std::max(decimals_, number.decimals);
  ++count_;
  if (isExtreme) {
    if (count_ == 1 || (type_ == cnTOTAL_LOWEST ? x < value_ : x > value_)) value_ = x;
  } else if (type_ == cnTOTAL_STDDEV || type_ == cnTOTAL_VARIANCE) {
    // Welford's method: a sum of squares would lose the spread of large, nearly equal values.
    const long double distance = x - value_;
    // The mean has to move before squares_ does, which needs both distances. For 2 and 4 the mean
    // goes 2, 3 and squares_ 0, 2, a variance of 1.
    value_ += distance / count_;
    squares_ += distance * (x - value_);
  } else {
    value_ += x;
  }
}

Value RunningTotal::Result(int decimals) const {
  if (type_ == cnTOTAL_COUNT) return Number{static_cast<double>(count_)};
  if (type_ != cnTOTAL_SUM && count_ == 0) return "****";
  const auto quotient = [&](long double x) {
    return Number{static_cast<double>(x), std::max(decimals_, decimals)};
  };
  switch (type_) {
    case cnTOTAL_AVERAGE: return quotient(value_ / count_);
    case cnTOTAL_VARIANCE: return quotient(squares_ / count_);
    case cnTOTAL_STDDEV: return quotient(std::sqrt(squares_ / count_));
    default: return Number{static_cast<double>(value_), decimals_};
  }
}

}  // namespace norvex
