#pragma once

#include <memory>

#include "platform/language/object.h"

namespace norvex {

// The methods and events of the base class DataEnvironment, which opens and closes the tables that its Cursor
// and Relation members describe.
std::shared_ptr<Object> MakeDataEnvironment();

}  // namespace norvex
