/*
 * Keeps running aggregate results for one group, one value at a time. A sum is carried twice, as a
 * value added by the language's rules and as a long double. The first decides what kind of result
 * comes out, and the second supplies the figure when that kind is a number.
 */
#include "platform/query/accumulator.h"

namespace norvex::sql {

// The count must go up before AddToSum() runs, which takes a count of 1 to mean the first value.
// Nulls are turned away before they can enter the set of seen values.
void Accumulator::Add(const Aggregate& aggregate, Value value, SeenValues* seen) {
  if (value.IsNull() || (seen && IsRepeated(value, *seen))) return;
  ++count_;
  if (aggregate.function == Aggregate::kSum || aggregate.function == Aggregate::kAverage) {
    AddToSum(value);
  } else if (aggregate.function != Aggregate::kCount) {
    Pick(aggregate, value_, std::move(value));
  }
}

void Accumulator::Pick(const Aggregate& aggregate, Value& kept, Value value) {
  const int wanted = aggregate.function == Aggregate::kMaximum ? 1 : -1;
  // Only a strictly better value replaces the kept one, so of values that compare equal the first
  // stays.
  if (kept.IsNull() || Compare(value, kept, TextMatch::kPadded) * wanted > 0) kept = std::move(value);
}

bool Accumulator::IsRepeated(const Value& value, SeenValues& seen) {
  std::string key;
  AppendHashKey(key, value);
  // The insertion also records the key, so a second call with the same value returns true.
  return !seen.insert(std::move(key)).second;
}

// The language's own addition settles the type and the decimals, and is exact for currency.
void Accumulator::AddToSum(const Value& value) {
  total_ += value.AsDouble();
  value_ = count_ == 1 ? value : Calculate(Operator::kAdd, std::move(value_), value, 0);
}

Value Accumulator::Sum() const {
  // A currency sum, or the null of no values, is returned as it was kept.
  if (!value_.Is(Value::Type::kNumber)) return value_;
  return Number{static_cast<double>(total_), value_.AsNumber().decimals};
}

Value Accumulator::Result(const Aggregate& aggregate, int leastDecimals) const {
  const Number count{static_cast<double>(count_)};
  switch (aggregate.function) {
    case Aggregate::kCount: return count;
    case Aggregate::kSum: return Sum();
    case Aggregate::kAverage: return Calculate(Operator::kDivide, Sum(), count, leastDecimals);
    default: return value_;
  }
}

// The same steps as an Accumulator's for a SUM.
void PlainSum::Add(const Value& value) {
  if (value.IsNull()) return;
  total_ += value.AsDouble();
  const Value sum = kind_ == Kind::kNone ? value : Calculate(Operator::kAdd, Kept(), value, 0);
  if (sum.Is(Value::Type::kNumber)) {
    kind_ = Kind::kNumber;
    number_ = sum.AsNumber().value;
    decimals_ = sum.AsNumber().decimals;
  } else {
    kind_ = Kind::kCurrency;
    units_ = sum.AsCurrency().units;
  }
}

Value PlainSum::Result() const {
  if (kind_ == Kind::kNumber) return Number{static_cast<double>(total_), decimals_};
  return Kept();
}

Value PlainSum::Kept() const {
  switch (kind_) {
    case Kind::kNone: return Null{};
    case Kind::kNumber: return Number{number_, decimals_};
    case Kind::kCurrency: return Currency{units_};
  }
  return Null{};
}

}  // namespace norvex::sql
