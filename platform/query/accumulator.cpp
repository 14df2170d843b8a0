#include "platform/query/accumulator.h"

namespace norvex::sql {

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
  if (kept.IsNull() || Compare(value, kept, TextMatch::kPadded) * wanted > 0) kept = std::move(value);
}

bool Accumulator::IsRepeated(const Value& value, SeenValues& seen) {
  std::string key;
  AppendHashKey(key, value);
  return !seen.insert(std::move(key)).second;
}

// The language's own addition settles the type and the decimals, and is exact for currency.
void Accumulator::AddToSum(const Value& value) {
  total_ += value.AsDouble();
  value_ = count_ == 1 ? value : Calculate(Operator::kAdd, std::move(value_), value, 0);
}

Value Accumulator::Sum() const {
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
void PlainSum::Add(Value value, PutAside& aside) {
  if (value.IsNull()) return;
  total_ += value.AsDouble();
  if (kind_ == Kind::kNone) {
    Keep(std::move(value), aside);
  } else {
    Keep(Calculate(Operator::kAdd, Kept(aside), value, 0), aside);
  }
}

Value PlainSum::Result(const PutAside& aside) const {
  switch (kind_) {
    case Kind::kNone: return Null{};
    case Kind::kNumber: return Number{static_cast<double>(total_), decimals_};
    case Kind::kCurrency: return Currency{units_};
    case Kind::kAside: break;
  }
  const Value& value = aside[place_];
  if (!value.Is(Value::Type::kNumber)) return value;
  return Number{static_cast<double>(total_), value.AsNumber().decimals};
}

Value PlainSum::Kept(PutAside& aside) {
  switch (kind_) {
    case Kind::kNumber: return Number{number_, decimals_};
    case Kind::kCurrency: return Currency{units_};
    default: return std::move(aside[place_]);
  }
}

void PlainSum::Keep(Value value, PutAside& aside) {
  if (kind_ == Kind::kAside) {
    aside[place_] = std::move(value);
  } else if (value.Is(Value::Type::kNumber)) {
    kind_ = Kind::kNumber;
    number_ = value.AsNumber().value;
    decimals_ = value.AsNumber().decimals;
  } else if (value.Is(Value::Type::kCurrency)) {
    kind_ = Kind::kCurrency;
    units_ = value.AsCurrency().units;
  } else {
    kind_ = Kind::kAside;
    place_ = aside.size();
    aside.push_back(std::move(value));
  }
}

}  // namespace norvex::sql
