#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

namespace norvex {

// What every layer below the engine throws. The message is fit to show to a user and names the file, record
// or expression at fault.
class Error : public std::runtime_error {
 public:
  template <typename... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

}  // namespace norvex
