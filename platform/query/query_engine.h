#pragma once

#include <memory>

#include "platform/language/runtime.h"

namespace norvex {

// Runs the SQL of docs/queries.md for a Runtime. Errors quote the statement and the place in it.
std::unique_ptr<QueryEngine> MakeQueryEngine();

}  // namespace norvex
