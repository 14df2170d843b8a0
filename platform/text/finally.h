#pragma once

#include <utility>

namespace norvex {

// Runs an action, which must not throw, when the scope is left.
template <typename Action>
class [[nodiscard]] Finally {
 public:
  explicit Finally(Action action) : action_(std::move(action)) {}
  ~Finally() { action_(); }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;

 private:
  Action action_;
};

// Gives a variable another value until the scope is left.
template <typename T, typename U>
[[nodiscard]] auto Temporarily(T& variable, U&& value) {
  return Finally([&variable, old = std::exchange(variable, std::forward<U>(value))]() mutable {
    variable = std::move(old);
  });
}

}  // namespace norvex
