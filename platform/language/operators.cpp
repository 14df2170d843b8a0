/*
 * Calculates with values and compares them. Calculate() picks the way by the operand types:
 * numbers go through Apply(), in long double when either is currency and the operation is no
 * power, else in double; two texts are joined; the rest goes to OnOtherTypes(), which does date
 * arithmetic and joins binaries or throws. Test() settles null and containment itself and derives
 * the other comparisons from a single order value. No state is kept between calls.
 */
#include "platform/language/operators.h"

#include <algorithm>
#include <cmath>

#include "platform/language/dates.h"
#include "platform/language/functions.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

using enum Operator;
using Type = Value::Type;

constexpr int64_t kFirstDay = 1721426;  // 0001-01-01
constexpr int64_t kLastDay = 5373484;   // 9999-12-31

[[noreturn]] void ThrowMismatch(Operator operation, const Value& left, const Value& right) {
  // The symbol is picked by position, so this text must follow the order of the Operator
  // enumeration: kRemainder is 4 and gives "%".
  throw Error("type mismatch: {} {} {}", Describe(left.GetType()), "+-*/%^"[static_cast<int>(operation)],
              Describe(right.GetType()));
}

template <typename Real>
Real Apply(Operator operation, Real left, Real right) {
  if (operation == kAdd) return left + right;
  if (operation == kSubtract) return left - right;
  if (operation == kMultiply) return left * right;
  if (operation == kPower) return std::pow(left, right);
  // Only a quotient or a remainder gets this far. A zero raised to a negative power has already
  // returned infinity, which OnNumbers() reports as an overflow.
  if (right == 0) throw Error("division by zero");
  if (operation == kDivide) return left / right;
  const Real rest = std::fmod(left, right);
  // 0.1 goes into 0.3 without a rest, although in binary it just fails to.
  const Real noise = std::min(std::abs(left) * 1e-15, std::abs(right) * 1e-6);
  // fmod(0.3, 0.1) gives almost 0.1, about 3e-17 short of it; that lies within the noise of 3e-16,
  // so the result is 0. Whole divisors skip this.
  if (right != std::trunc(right) && std::min(std::abs(rest), std::abs(right) - std::abs(rest)) <= noise)
    return 0;
  // fmod() takes the sign of the left operand, the language that of the right one: -7 % 3 gives -1
  // and then 2, and 7 % -3 gives 1 and then -2.
  return rest != 0 && (rest < 0) != (right < 0) ? rest + right : rest;
}

Number OnNumbers(Operator operation, Number left, Number right, int leastDecimals) {
  const double result = Apply(operation, left.value, right.value);
  // Also catches the NaN that a negative base with a fractional exponent yields.
  if (!std::isfinite(result)) throw Error("numeric overflow");
  int decimals = std::max(left.decimals, right.decimals);
  // 1.25 * 0.5 gets 2 + 1 = 3 decimals.
  if (operation == kMultiply) decimals = left.decimals + right.decimals;
  if (operation == kDivide || operation == kPower) decimals = std::max(decimals, leastDecimals);
  return {result, std::min(decimals, kMaxDecimals)};
}

// A long double holds every amount exactly.
long double UnitsOf(const Value& value) {
  if (value.Is(Type::kCurrency)) return value.AsCurrency().units;
  return value.AsDouble() * Currency::kScale;
}

Currency OnCurrency(Operator operation, const Value& left, const Value& right) {
  long double units = Apply(operation, UnitsOf(left), UnitsOf(right));
  // Both operands are scaled by kScale, so a product is scaled twice and a quotient not at all.
  // Sums, differences and remainders already come out in units.
  if (operation == kMultiply) units /= Currency::kScale;
  if (operation == kDivide) units *= Currency::kScale;
  // Written as a negation so that NaN, which fails every comparison, throws too instead of
  // reaching llround().
  if (!(std::abs(units) <= INT64_MAX)) throw Error("the currency amount is out of range");
  return {std::llround(units)};
}

// Subtraction moves the blanks at the end of the left text to the end of the result.
void Join(Operator operation, std::string& left, const std::string& right) {
  CheckTextSize(left.size() + right.size());
  if (operation == kAdd) {
    left += right;
  } else {
    left.insert(TrimRight(left).size(), right);
  }
}

int64_t SecondsOf(const Value& moment) {
  return MomentOf(moment).seconds;
}

// In days for a date, in seconds for a date-time. An empty one stays empty.
Value Shift(const Value& moment, const Value& amount) {
  if (SecondsOf(moment) == 0) return moment;
  const bool isDate = moment.Is(Type::kDate);
  // A date drops the fraction, a date-time rounds it: 1.7 moves a date by 1 day but a date-time by
  // 2 seconds. WholePart() stays within 1e13, so the product with the seconds of a day cannot
  // overflow.
  const int64_t steps = WholePart(isDate ? amount : Number{std::round(amount.AsDouble())});
  const DateTime result{SecondsOf(moment) + steps * (isDate ? DateTime::kSecondsPerDay : 1)};
  const int64_t day = result.seconds / DateTime::kSecondsPerDay;
  if (day < kFirstDay || day > kLastDay) throw Error("the date is out of range");
  return isDate ? Value(DateOf(result)) : Value(result);
}

Number Distance(const Value& left, const Value& right) {
  if (SecondsOf(left) == 0 || SecondsOf(right) == 0) return {};
  const auto seconds = static_cast<double>(SecondsOf(left) - SecondsOf(right));
  return {left.Is(Type::kDate) && right.Is(Type::kDate) ? seconds / DateTime::kSecondsPerDay : seconds};
}

Value OnOtherTypes(Operator operation, const Value& left, const Value& right) {
  // Comes before any type check, so null with an unfit type gives null and not a mismatch.
  if (left.IsNull() || right.IsNull()) return Null{};
  if (operation == kAdd) {
    if (IsCalendarValue(left) && right.IsNumeric()) return Shift(left, right);
    if (left.IsNumeric() && IsCalendarValue(right)) return Shift(right, left);
    if (left.Is(Type::kBinary) && right.Is(Type::kBinary)) {
      CheckTextSize(left.AsBinary().bytes.size() + right.AsBinary().bytes.size());
      return Binary{left.AsBinary().bytes + right.AsBinary().bytes};
    }
  }
  if (operation == kSubtract && IsCalendarValue(left)) {
    if (right.IsNumeric()) return Shift(left, Negate(right));
    if (IsCalendarValue(right)) return Distance(left, right);
  }
  ThrowMismatch(operation, left, right);
}

}  // namespace

Value Calculate(Operator operation, Value left, const Value& right, int leastDecimals) {
  if (left.IsNumeric() && right.IsNumeric()) {
    const bool currency = left.Is(Type::kCurrency) || right.Is(Type::kCurrency);
    // A power of a currency amount is left to OnNumbers() and becomes a plain number.
    if (currency && operation != kPower) return OnCurrency(operation, left, right);
    return OnNumbers(operation, left.AsNumber(), right.AsNumber(), leastDecimals);
  }
  if (left.IsText() && right.IsText() && (operation == kAdd || operation == kSubtract)) {
    Join(operation, left.AsText(), right.AsText());
    return left;
  }
  return OnOtherTypes(operation, left, right);
}

Value Negate(const Value& value) {
  return Calculate(kSubtract, 0, value, 0);
}

Value Test(Comparison comparison, const Value& left, const Value& right, TextMatch match) {
  using enum Comparison;
  if (left.IsNull() || right.IsNull()) return Null{};
  if (comparison == kContainedIn) {
    CheckSearchSize(right.AsText(), left.AsText());
    // An empty text is contained in nothing, although find() would report it at position 0.
    return right.AsText().find(left.AsText()) != std::string::npos && !left.AsText().empty();
  }
  const bool objects = left.Is(Type::kObject) && right.Is(Type::kObject);
  const int order =
      objects ? left != right : Compare(left, right, comparison == kIdentical ? TextMatch::kExact : match);
  switch (comparison) {
    case kNotEqual: return order != 0;
    case kLess: return order < 0;
    case kLessOrEqual: return order <= 0;
    case kGreater: return order > 0;
    case kGreaterOrEqual: return order >= 0;
    // kEqual and kIdentical both end here; they differ only in the text match that was handed to
    // Compare().
    default: return order == 0;
  }
}

int64_t WholePart(const Value& number) {
  constexpr double kLimit = 1e13;
  // The limit is applied before the cast because converting a double beyond the range of int64_t
  // is undefined. The fraction is cut toward zero: -1.7 gives -1.
  const double value = number.AsDouble();
  // 0.3 / 0.1 is 3 to the user, although its binary value lies just below.
  return std::isnan(value) ? 0 : static_cast<int64_t>(std::clamp(value * (1 + 1e-15), -kLimit, kLimit));
}

}  // namespace norvex
