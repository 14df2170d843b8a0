#pragma once

#include <vector>

#include "platform/query/query_tree.h"

namespace norvex::sql {

using Row = std::vector<Value>;
using Rows = std::vector<Row>;

// The rows of a bound query. Without ORDER BY, groups are in the order of their keys, and the rows of
// DISTINCT and UNION in that of their values: reports rely on it.
Rows RunQuery(Runtime& runtime, Query& query);

}  // namespace norvex::sql
