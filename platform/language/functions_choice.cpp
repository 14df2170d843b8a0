// Choice, emptiness and null.
#include "platform/language/comparison.h"
#include "platform/language/dates.h"
#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

using Type = Value::Type;

// The session's `exact` setting decides how texts match here, so INLIST and BETWEEN follow it.
// `Extreme` does not come through here and always compares padded.
int CompareAsSet(Runtime& runtime, const Value& left, const Value& right) {
  return Compare(left, right, runtime.Session().settings.exact ? TextMatch::kPadded : TextMatch::kPrefix);
}

// Null and the types not listed fall to the default and are not empty, so EVL hands a null first
// argument back as it is.
bool IsEmpty(const Value& value) {
  switch (value.GetType()) {
    case Type::kText: return IsBlank(value.AsText());
    case Type::kNumber:
    case Type::kCurrency: return value.AsDouble() == 0;
    case Type::kDate:
    case Type::kDateTime: return MomentOf(value) == DateTime{};
    case Type::kLogical: return !value.AsLogical();
    case Type::kBinary: return value.AsBinary().bytes.find_first_not_of('\0') == std::string::npos;
    default: return false;
  }
}

Value Empty(Runtime&, Arguments arguments) {
  return IsEmpty(arguments[0]);
}

// Numbers and logicals are never blank, even 0 and false, which `IsEmpty` counts as empty.
Value Blank(Runtime&, Arguments arguments) {
  const Value& value = arguments[0];
  if (value.IsText()) return TrimRight(value.AsText()).empty();
  return !value.IsNumeric() && !value.IsLogical() && IsEmpty(value);
}

Value IsNull(Runtime&, Arguments arguments) {
  return arguments[0].IsNull();
}

Value Nvl(Runtime&, Arguments arguments) {
  return std::move(arguments[arguments[0].IsNull() ? 1 : 0]);
}

Value Evl(Runtime&, Arguments arguments) {
  return std::move(arguments[IsEmpty(arguments[0]) ? 1 : 0]);
}

// A null candidate changes only the answer for no match, and the search goes on: 3 in (null, 3) is
// true, 4 in (null, 3) is null and 4 in (3, 5) is false.
Value InList(Runtime& runtime, Arguments arguments) {
  if (arguments[0].IsNull()) return Null{};
  Value otherwise = false;
  for (const Value& candidate : arguments.subspan(1)) {
    if (candidate.IsNull()) {
      otherwise = Null{};
    } else if (CompareAsSet(runtime, arguments[0], candidate) == 0) {
      return true;
    }
  }
  return otherwise;
}

// Both bounds belong to the range.
Value Between(Runtime& runtime, Arguments arguments) {
  return CompareAsSet(runtime, arguments[0], arguments[1]) >= 0 &&
         CompareAsSet(runtime, arguments[0], arguments[2]) <= 0;
}

// The direction turns the sign of the comparison, 1 for the greatest and -1 for the least. Only a
// strictly better candidate replaces the best one, so the first of several equals is returned.
template <int kDirection>
Value Extreme(Runtime&, Arguments arguments) {
  Value* best = arguments.data();
  for (Value& candidate : arguments.subspan(1)) {
    if (Compare(candidate, *best, TextMatch::kPadded) * kDirection > 0) best = &candidate;
  }
  return std::move(*best);
}

// The functions flagged `kTakesNull` deal with null arguments themselves.
constexpr Builtin kFunctions[] = {
    {"BETWEEN", 3, 3, Between},
    {"EMPTY", 1, 1, Empty, Builtin::kTakesNull},
    {"EVL", 2, 2, Evl, Builtin::kTakesNull},
    {"INLIST", 2, kManyArguments, InList, Builtin::kTakesNull},
    {"ISBLANK", 1, 1, Blank, Builtin::kTakesNull},
    {"ISNULL", 1, 1, IsNull, Builtin::kTakesNull},
    {"MAX", 2, kManyArguments, Extreme<1>},
    {"MIN", 2, kManyArguments, Extreme<-1>},
    {"NVL", 2, 2, Nvl, Builtin::kTakesNull},
};

}  // namespace

std::span<const Builtin> ChoiceFunctions() {
  return kFunctions;
}

}  // namespace norvex
