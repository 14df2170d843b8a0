#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/query/query_tree.h"

namespace norvex::sql {

// The hash keys of the values that a DISTINCT aggregate has taken in one group.
using SeenValues = std::unordered_set<std::string>;

// The running value of one aggregate function over one group. Nulls are left out. It is small, for a
// million groups keep one for each aggregate.
class Accumulator {
 public:
  // `seen` is what a DISTINCT aggregate has taken in this group, and null for any other.
  void Add(const Aggregate& aggregate, Value value, SeenValues* seen);

  // Of no values, the count is 0 and the rest are null. An average has `leastDecimals` or more.
  Value Result(const Aggregate& aggregate, int leastDecimals) const;

  // Keeps in `kept` the least or the greatest of it and a value that is not null, as MIN() or MAX() wants;
  // a null `kept` has none yet.
  static void Pick(const Aggregate& aggregate, Value& kept, Value value);

 private:
  static bool IsRepeated(const Value& value, SeenValues& seen);
  void AddToSum(const Value& value);
  Value Sum() const;

  int64_t count_ = 0;
  Value value_ = Null{};
  long double total_ = 0;  // a long column of prices must not drift by a cent
};

// The running value of a SUM that is not DISTINCT over one group, as an Accumulator keeps it, in half its
// room. A sum adds numbers and currency amounts alone: any other value fails as it comes.
class PlainSum {
 public:
  void Add(const Value& value);
  Value Result() const;

 private:
  enum class Kind : uint8_t { kNone, kNumber, kCurrency };

  Value Kept() const;

  long double total_ = 0;  // as an Accumulator's
  union {
    double number_;
    int64_t units_;
  };
  int decimals_ = 0;  // of the number
  Kind kind_ = Kind::kNone;
};

}  // namespace norvex::sql
