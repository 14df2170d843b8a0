// The "key=value" lines of object comments, printer settings and data-environment records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvex {

class Runtime;

// The lines of a memo; one of more than 500 characters is wrapped at a word boundary.
std::vector<std::string_view> PropertyLines(std::string_view memo);

// What follows the first equals sign. Text in double quotes loses them; any other value that holds a double
// quote is evaluated now, and stays as it is written if that fails.
std::string ExtractValue(std::string_view line, Runtime& runtime);

}  // namespace norvex
