#pragma once

#include <string>
#include <string_view>

namespace norvex {

// What the find dialog looks for.
struct TextSearch {
  std::string text;
  bool matchCase = false;
  // The first occurrence, in any letter case, must have no letter or digit beside it. Later ones do not
  // count.
  bool wholeWord = false;

  // The lines of `source` are joined without a blank.
  bool Matches(std::string_view source) const;
};

}  // namespace norvex
