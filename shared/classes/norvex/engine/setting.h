#pragma once

#include <optional>

namespace norvex {

template <auto... kValues>
struct OneOf {
  static constexpr bool Accepts(auto value) { return ((value == kValues) || ...); }
};

template <auto kLeast>
struct AtLeast {
  static constexpr bool Accepts(auto value) { return value >= kLeast; }
};

template <auto kLeast, auto kMost>
struct Between {
  static constexpr bool Accepts(auto value) { return value >= kLeast && value <= kMost; }
};

inline constexpr std::nullopt_t kIgnoreOthers = std::nullopt;

// A value that only takes what its rule accepts. Any other value is replaced by the fallback, which is the
// initial value unless another is given, or is ignored when the fallback is kIgnoreOthers.
template <typename T, typename Rule>
class Setting {
 public:
  constexpr explicit Setting(T initial) : Setting(initial, initial) {}
  constexpr Setting(T initial, std::optional<T> fallback) : value_(initial), fallback_(fallback) {}

  constexpr Setting& operator=(T value) {
    value_ = Rule::Accepts(value) ? value : fallback_.value_or(value_);
    return *this;
  }

  constexpr operator T() const { return value_; }

 private:
  T value_;
  std::optional<T> fallback_;
};

}  // namespace norvex
