/*
 * Orders two values of the language. Compare() looks for a rule for two values of one type, then
 * for numbers, then for dates and times, and throws when none fits. Texts are compared byte by
 * byte over the length of the shorter, and the match mode decides only if that part is equal.
 */
#include "platform/language/comparison.h"

#include <algorithm>
#include <cmath>

#include "platform/language/dates.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

using Type = Value::Type;

template <typename T>
int Order(const T& left, const T& right) {
  return left < right ? -1 : right < left ? 1 : 0;
}

// How the rest of the longer text compares with the blanks that pad the shorter.
int CompareWithBlanks(std::string_view rest) {
  const size_t first = rest.find_first_not_of(' ');
  // Read as unsigned so that bytes above 127 sort after a blank: "A" gives 65 - 32 = 33, a tab 9 -
  // 32 = -23.
  return first == std::string_view::npos ? 0 : static_cast<unsigned char>(rest[first]) - ' ';
}

int CompareTexts(std::string_view left, std::string_view right, TextMatch match) {
  const size_t common = std::min(left.size(), right.size());
  if (const int order = left.substr(0, common).compare(right.substr(0, common))) return order < 0 ? -1 : 1;
  switch (match) {
    case TextMatch::kPrefix: return left.size() < right.size() ? -1 : 0;
    case TextMatch::kPadded:
      // At least one of the two rests is empty and counts as 0.
      return CompareWithBlanks(left.substr(common)) - CompareWithBlanks(right.substr(common));
    case TextMatch::kExact: return Order(left.size(), right.size());
    case TextMatch::kShorter: break;
  }
  return 0;
}

}  // namespace

int CompareNumbers(double left, double right) {
  // The tolerance grows with the left number: 1000 allows 1e-10, and from 1e7 on it stays at 1e-6.
  // Against a left 0 only an exact 0 is equal.
  const double noise = std::min(std::abs(left) * 1e-13, 1e-6);
  return std::abs(left - right) <= noise ? 0 : Order(left, right);
}

int Compare(const Value& left, const Value& right, TextMatch match) {
  if (left.GetType() == right.GetType()) {
    switch (left.GetType()) {
      case Type::kText: return CompareTexts(left.AsText(), right.AsText(), match);
      case Type::kBinary: return CompareTexts(left.AsBinary().bytes, right.AsBinary().bytes, match);
      case Type::kLogical: return Order(left.AsLogical(), right.AsLogical());
      case Type::kCurrency: return Order(left.AsCurrency(), right.AsCurrency());
      case Type::kObject: return Order(left.AsObject(), right.AsObject());
      default: break;
    }
  }
  if (left.IsNumeric() && right.IsNumeric()) return CompareNumbers(left.AsDouble(), right.AsDouble());
  if (IsCalendarValue(left) && IsCalendarValue(right)) return Order(MomentOf(left), MomentOf(right));
  throw Error("{} cannot be compared with {}", Describe(left.GetType()), Describe(right.GetType()));
}

}  // namespace norvex
