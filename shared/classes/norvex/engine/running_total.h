#pragma once

#include <cstdint>

#include "platform/table/value.h"
#include "shared/classes/norvex/engine/report_codes.h"

namespace norvex {

// The count, sum, average, extreme or spread of the values added since the last reset.
class RunningTotal {
 public:
  explicit RunningTotal(TotalType type = cnTOTAL_NONE) : type_(type) {}

  TotalType Type() const { return type_; }
  void Reset() { *this = RunningTotal(type_); }

  // What is not a number counts as 0. A null is counted by a count, and starts an extreme at 0.
  void Add(const Value& value);

  // Before the first value: 0 for a count or sum, else "****". A quotient has at least `decimals` decimals.
  Value Result(int decimals) const;

 private:
  TotalType type_;
  int64_t count_ = 0;
  int decimals_ = 0;
  long double value_ = 0;    // the sum, the extreme, or for a spread the mean
  long double squares_ = 0;  // of the distances from the mean
};

}  // namespace norvex
