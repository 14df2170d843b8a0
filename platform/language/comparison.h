#pragma once

#include "platform/table/value.h"

namespace norvex {

enum class TextMatch {
  kPrefix,   // "=" with EXACT off: up to the length of the right-hand text
  kPadded,   // "=" with EXACT on: the shorter text is padded with blanks
  kExact,    // "=="
  kShorter,  // "=" in SQL: up to the length of the shorter text
};

// Negative, zero or positive. Numbers compare with currency amounts and dates with date-times; any other pair
// of different types, and a null, throws.
int Compare(const Value& left, const Value& right, TextMatch match);

// How Compare() orders two numbers. The noise of binary arithmetic makes no difference: 0.1 + 0.2 equals 0.3.
int CompareNumbers(double left, double right);

}  // namespace norvex
