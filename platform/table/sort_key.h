// Values as bytes that sort as the values do. These are also the bytes of an index file's nullable keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/table/value.h"

namespace norvex {

// Null sorts first. Throws for an object.
std::string SortKey(const Value& value);

// Negative, zero or positive; the shorter key counts as padded with blanks.
int CompareKeys(std::string_view left, std::string_view right);

// Whether keys of these two values may be compared: a null goes with anything, a number with a currency
// amount and a date with a date-time.
bool AreComparable(const Value& left, const Value& right);

}  // namespace norvex
