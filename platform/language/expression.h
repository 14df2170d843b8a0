#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/table/value.h"

namespace norvex {

class Node;
class Runtime;

// An expression of the report language. It is parsed once, and its names are bound again only when the open
// tables or the variables have changed. Copies share the parsed form.
class Expression {
 public:
  // Throws on a syntax error. No Error of this class repeats the expression's own text: the caller names it.
  explicit Expression(std::string_view source);

  const std::string& Source() const { return source_; }
  Value Evaluate(Runtime& runtime) const;

 private:
  std::string source_;
  std::shared_ptr<const Node> root_;
};

}  // namespace norvex
