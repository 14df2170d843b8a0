#pragma once

#include <vector>

#include "platform/query/query_tree.h"

namespace norvex::sql {

using Row = std::vector<Value>;
using Rows = std::vector<Row>;

// The rows of a bound query. Without ORDER BY, groups are in the order of their keys, and the rows of
// DISTINCT and UNION in that of their values: reports rely on it.
Rows RunQuery(Runtime& runtime, Query& query);

// Where the rows of a query go as they are made, so that they are never all held at once. It is told, in this
// order: how many rows come; each value that an item which is an aggregate alone yields in some row, so that
// its column can be made; and then each row, in the order that RunQuery() gives them.
class RowSink {
 public:
  virtual void Expect(size_t rows) = 0;
  virtual void Include(size_t item, const Value& value) = 0;
  virtual void Take(Row& row) = 0;  // may take its values

 protected:
  ~RowSink() = default;
};

// Whether the rows of the query can go into a RowSink: those of one SELECT with GROUP BY or aggregates and
// no HAVING, DISTINCT, ORDER BY or TOP, whose items are each a field or an aggregate alone.
bool RunsIntoSink(const Query& query);

// The rows of such a query, as RunQuery() makes them.
void RunQuery(Runtime& runtime, Query& query, RowSink& sink);

}  // namespace norvex::sql
