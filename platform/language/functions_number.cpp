// Arithmetic, money and bits.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "platform/language/decimal.h"
#include "platform/language/functions.h"
#include "platform/language/operators.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

bool IsCurrency(const Value& value) {
  return value.Is(Value::Type::kCurrency);
}

// The one place where a NaN or an infinity is caught, so functions such as the square root of -1
// or the logarithm of 0 need no check of their own.
Number Checked(double value, int decimals) {
  if (!std::isfinite(value)) throw Error("the result is no number, or is too large");
  return {value, decimals};
}

// A result of the same type as the argument that it was made from.
Value LikeArgument(const Value& argument, double value, int decimals) {
  // The check comes first, so that no infinity or NaN is ever converted to currency.
  const Number number = Checked(value, decimals);
  return IsCurrency(argument) ? Value(ToCurrency(number)) : Value(number);
}

// A result that no count of decimals holds exactly.
Value Inexact(Runtime& runtime, double value, int decimals = 0) {
  // Shows at least as many decimals as the setting asks for; the value itself is not rounded.
  return Checked(value, std::max(decimals, runtime.GetSettings().decimals));
}

Value Absolute(Runtime&, Arguments arguments) {
  const Value& value = arguments[0];
  if (!IsCurrency(value)) return Number{std::abs(value.AsDouble()), value.AsNumber().decimals};
  // Works on the integer units, so no precision is lost in a double. The lowest 64-bit integer has
  // no positive counterpart, so it is raised by one before `abs`.
  return Currency{std::abs(std::max(value.AsCurrency().units, -INT64_MAX))};
}

Value Sign(Runtime&, Arguments arguments) {
  const double value = arguments[0].AsDouble();
  return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Negative decimals round to the left of the point: 1234 with -2 gives 1200. The result then shows
// 0 decimals, as a negative count would make no sense.
Value Round(Runtime&, Arguments arguments) {
  const int decimals = std::min(Integer(arguments[1]), kMaxDecimals);
  return LikeArgument(arguments[0], Decimal(arguments[0], decimals).ToDouble(), std::max(decimals, 0));
}

// 1.15 * 100 is a whole number, although its binary value lies just below one.
template <double (*kRound)(double)>
Value ToWhole(Runtime&, Arguments arguments) {
  const double value = arguments[0].AsDouble();
  const double nearest = std::round(value);
  // 1.15 * 100 lies about 1.4e-14 below 115, within the tolerance of 1.15e-13, so rounding down
  // gives 115 and not 114. The tolerance grows with the value but stops at 1e-5, which it reaches
  // at ten thousand million.
  const bool isWhole = std::abs(value - nearest) <= std::min(std::abs(value) * 1e-15, 1e-5);
  return LikeArgument(arguments[0], isWhole ? nearest : kRound(value), 0);
}

Value Modulo(Runtime&, Arguments arguments) {
  return Calculate(Operator::kRemainder, arguments[0], arguments[1], 0);
}

// The result keeps the argument's decimals when these are more than the setting's. Arguments
// outside the function's domain end as an error in `Checked`.
template <double (*kFunction)(double)>
Value Real(Runtime& runtime, Arguments arguments) {
  return Inexact(runtime, kFunction(arguments[0].AsDouble()), arguments[0].AsNumber().decimals);
}

double ToRadians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

double ToDegrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

// The arguments stand in the order of `atan2`, y before x.
Value Angle(Runtime& runtime, Arguments arguments) {
  return Inexact(runtime, std::atan2(arguments[0].AsDouble(), arguments[1].AsDouble()));
}

Value Pi(Runtime& runtime, Arguments) {
  return Inexact(runtime, std::numbers::pi);
}

// Without a seed the sequence is the same in every run; a negative seed asks for an unforeseeable one.
Value Random(Runtime& runtime, Arguments arguments) {
  // Each thread has its own generator, so no lock is needed and seeding one thread does not
  // disturb another.
  thread_local std::mt19937 generator;
  const int seed = IntegerOr(arguments, 0, 0);
  // A seed of 0 is the same as none and goes on with the sequence. A positive seed starts its
  // sequence anew, so repeating the call with it repeats the number.
  if (seed != 0) generator.seed(seed < 0 ? std::random_device()() : static_cast<unsigned>(seed));
  // Dividing a 32-bit number by 2 to the 32nd gives values from 0 up to, but never equal to, 1.
  return Inexact(runtime, static_cast<double>(generator()) / 0x1p32);
}

// What a payment of 1 in each period is worth at the start; arguments 2 and 3 are the rate and the periods.
double Annuity(Arguments arguments) {
  const double rate = arguments[1].AsDouble();
  const double periods = arguments[2].AsDouble();
  // The formula would divide 0 by 0 at a rate of 0, where the worth is simply the number of
  // periods. A rate of 0.1 over 2 periods gives (1 - 1 / 1.21) / 0.1, about 1.7355. The rate is a
  // fraction per period, not a percentage.
  return rate == 0 ? periods : (1 - std::pow(1 + rate, -periods)) / rate;
}

Value PresentValue(Runtime& runtime, Arguments arguments) {
  return Inexact(runtime, arguments[0].AsDouble() * Annuity(arguments));
}

// The present value, grown over all periods: payments of 100 at 0.1 over 2 periods are worth about
// 173.55 at the start and, times 1.21, 210 at the end.
Value FutureValue(Runtime& runtime, Arguments arguments) {
  const double growth = std::pow(1 + arguments[1].AsDouble(), arguments[2].AsDouble());
  return Inexact(runtime, arguments[0].AsDouble() * Annuity(arguments) * growth);
}

// The inverse of `PresentValue`. With 0 periods the annuity is 0, and the division ends as an
// error in `Checked`.
Value Payment(Runtime& runtime, Arguments arguments) {
  return Inexact(runtime, arguments[0].AsDouble() / Annuity(arguments));
}

uint32_t Bits(const Value& number) {
  const double value = number.AsDouble();
  // The negated comparison also refuses a NaN. Signed and unsigned readings are both accepted, so
  // -1 and 4294967295 give the same 32 set bits; a fraction is cut off.
  if (!(std::abs(value) < 0x1p32)) throw Error("the number has more than 32 bits");
  return static_cast<uint32_t>(static_cast<int64_t>(value));
}

// Shifting a 32-bit number by 32 or more, or by a negative count, is undefined, so the shifts
// below take their counts from here.
int BitNumber(const Value& number) {
  const int bit = Integer(number);
  if (bit < 0 || bit > 31) throw Error("bits are numbered from 0 to 31");
  return bit;
}

// The highest bit becomes the sign, so a result with bit 31 set is negative: setting bit 31 of 0
// gives -2147483648.
Value Signed(uint32_t bits) {
  return static_cast<int>(bits);
}

// Folds the arguments from left to right, and each is checked by `Bits` in turn.
template <typename Operation>
Value CombineBits(Runtime&, Arguments arguments) {
  uint32_t bits = Bits(arguments[0]);
  for (const Value& other : arguments.subspan(1)) bits = Operation()(bits, Bits(other));
  return Signed(bits);
}

Value BitNot(Runtime&, Arguments arguments) {
  return Signed(~Bits(arguments[0]));
}

// Bits that pass beyond bit 31 are lost.
Value ShiftLeft(Runtime&, Arguments arguments) {
  return Signed(Bits(arguments[0]) << BitNumber(arguments[1]));
}

// The bits are unsigned here, so zeros move in from the left even for a negative number: -1
// shifted by 28 gives 15.
Value ShiftRight(Runtime&, Arguments arguments) {
  return Signed(Bits(arguments[0]) >> BitNumber(arguments[1]));
}

Value BitSet(Runtime&, Arguments arguments) {
  return Signed(Bits(arguments[0]) | 1U << BitNumber(arguments[1]));
}

Value BitClear(Runtime&, Arguments arguments) {
  return Signed(Bits(arguments[0]) & ~(1U << BitNumber(arguments[1])));
}

Value BitTest(Runtime&, Arguments arguments) {
  return (Bits(arguments[0]) >> BitNumber(arguments[1]) & 1) != 0;
}

Value Colour(Runtime&, Arguments arguments) {
  int colour = 0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const int part = Integer(arguments[i]);
    if (part < 0 || part > 255) throw Error("the parts of a colour lie between 0 and 255");
    // The first part takes the lowest byte: 1, 2, 3 gives 1 + 2 * 256 + 3 * 65536 = 197121. The
    // table fixes the count at three, so the shift stays at 16 or less.
    colour |= part << 8 * i;
  }
  return colour;
}

// The trigonometric functions work in radians; DTOR and RTOD convert from and to degrees.
constexpr Builtin kFunctions[] = {
    {"ABS", 1, 1, Absolute},
    {"ACOS", 1, 1, Real<acos>},
    {"ASIN", 1, 1, Real<asin>},
    {"ATAN", 1, 1, Real<atan>},
    {"ATN2", 2, 2, Angle},
    {"BITAND", 2, kManyArguments, CombineBits<std::bit_and<>>},
    {"BITCLEAR", 2, 2, BitClear},
    {"BITLSHIFT", 2, 2, ShiftLeft},
    {"BITNOT", 1, 1, BitNot},
    {"BITOR", 2, kManyArguments, CombineBits<std::bit_or<>>},
    {"BITRSHIFT", 2, 2, ShiftRight},
    {"BITSET", 2, 2, BitSet},
    {"BITTEST", 2, 2, BitTest},
    {"BITXOR", 2, kManyArguments, CombineBits<std::bit_xor<>>},
    {"CEILING", 1, 1, ToWhole<ceil>},
    {"COS", 1, 1, Real<cos>},
    {"DTOR", 1, 1, Real<ToRadians>},
    {"EXP", 1, 1, Real<exp>},
    {"FLOOR", 1, 1, ToWhole<floor>},
    {"FV", 3, 3, FutureValue},
    {"INT", 1, 1, ToWhole<trunc>},
    {"LOG", 1, 1, Real<log>},
    {"LOG10", 1, 1, Real<log10>},
    {"MOD", 2, 2, Modulo},
    {"PAYMENT", 3, 3, Payment},
    {"PI", 0, 0, Pi},
    {"PV", 3, 3, PresentValue},
    {"RAND", 0, 1, Random},
    {"RGB", 3, 3, Colour},
    {"ROUND", 2, 2, Round},
    {"RTOD", 1, 1, Real<ToDegrees>},
    {"SIGN", 1, 1, Sign},
    {"SIN", 1, 1, Real<sin>},
    {"SQRT", 1, 1, Real<sqrt>},
    {"TAN", 1, 1, Real<tan>},
};

}  // namespace

std::span<const Builtin> NumberFunctions() {
  return kFunctions;
}

}  // namespace norvex
