#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/language/settings.h"

namespace norvex {

struct PrintedNumber {
  double value = 0;
  std::string numberFormat;  // Excel's, with the printed decimals, currency sign and unit; empty for General
};

// The number that a reader sees in the text which `picture` made of a numeric value, whatever its thousands
// separators, currency sign or form of the minus. Nothing for what is not one number ("****", "12-34-56") or
// has more digits than a cell can keep.
std::optional<PrintedNumber> ReadPrintedNumber(std::string_view text, std::string_view picture,
                                               const Settings& settings);

}  // namespace norvex
