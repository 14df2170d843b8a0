// What the operators of the language do with values. A null operand gives null; a wrong type throws.
#pragma once

#include "platform/language/comparison.h"
#include "platform/language/decimal.h"
#include "platform/table/value.h"

namespace norvex {

enum class Operator { kAdd, kSubtract, kMultiply, kDivide, kRemainder, kPower };

enum class Comparison {
  kEqual,
  kIdentical,  // "=="
  kNotEqual,
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kContainedIn,  // "$"
};

// A sum carries the decimals of its longer operand, a product those of both, and a quotient or power at least
// `leastDecimals` (SET DECIMALS).
Value Calculate(Operator operation, Value left, const Value& right, int leastDecimals);
Value Negate(const Value& value);

Value Test(Comparison comparison, const Value& left, const Value& right, TextMatch match);

// Whether a condition is met: null is not.
inline bool Holds(const Value& condition) {
  return !condition.IsNull() && condition.AsLogical();
}

// The whole part of a number, held within a range that no count, index or record number leaves.
int64_t WholePart(const Value& number);

}  // namespace norvex
