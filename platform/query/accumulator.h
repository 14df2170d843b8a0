#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/query/query_tree.h"

namespace norvex::sql {

// The running value of one aggregate function over one group. Nulls are left out.
class Accumulator {
 public:
  void Add(const Aggregate& aggregate, Value value);

  // Of no values, the count is 0 and the rest are null. An average has `leastDecimals` or more.
  Value Result(const Aggregate& aggregate, int leastDecimals) const;

 private:
  bool IsRepeated(const Value& value);
  void AddToSum(const Value& value);
  Value Sum() const;

  int64_t count_ = 0;
  Value value_ = Null{};
  long double total_ = 0;  // a long column of prices must not drift by a cent
  std::unique_ptr<std::unordered_set<std::string>> seen_;
};

}  // namespace norvex::sql
