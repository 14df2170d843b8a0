#pragma once

#include <string_view>

#include "platform/language/node.h"

namespace norvex {

// What stands between the braces of "{^2021-03-07 2:05 PM}", "{03/07/21}", "{}" or "{/:}". Without the caret
// it is read by the date settings when it is evaluated.
NodePtr ParseDateLiteral(std::string_view text);

}  // namespace norvex
