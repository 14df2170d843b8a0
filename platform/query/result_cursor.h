#pragma once

#include <memory>

#include "platform/query/execution.h"

namespace norvex::sql {

// A field keeps its type and width. A computed column gets those that hold all its values, so none is cut.
std::shared_ptr<Cursor> MakeResultCursor(Runtime& runtime, Query& query, Rows rows);

}  // namespace norvex::sql
