#pragma once

#include <string>
#include <string_view>

namespace norvex {

struct ScopeConditions {
  std::string forCondition;
  std::string whileCondition;
};

// Splits "for A", "while B", or both in either order. A keyword is a whole word in lower case outside quoted
// texts; when one occurs twice, or neither occurs, both conditions are empty.
ScopeConditions SplitScopeText(std::string_view text);

}  // namespace norvex
