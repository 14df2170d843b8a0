#pragma once

#include <memory>

#include "platform/query/execution.h"

namespace norvex::sql {

// A field keeps its type and width. A computed column gets those that hold all its values, so none is cut.
std::shared_ptr<Cursor> MakeResultCursor(Runtime& runtime, Query& query, Rows rows);

// The rows of a bound query in a cursor, as MakeResultCursor() makes it. The rows of a grouped query go into
// it as they are made, so that they are never all held beside it.
std::shared_ptr<Cursor> RunIntoCursor(Runtime& runtime, Query& query);

}  // namespace norvex::sql
