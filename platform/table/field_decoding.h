// The bytes of a field as a value. Each function throws when they make no sense.
#pragma once

#include <string_view>

#include "platform/table/value.h"

namespace norvex::dbf {

// Blanks are 0. The asterisks of an overflow are infinite, so that they show again in every sum.
double DecodeNumber(std::string_view digits);

// These take eight bytes.
Date DecodeDate(std::string_view digits);
DateTime DecodeDateTime(std::string_view bytes);

}  // namespace norvex::dbf
