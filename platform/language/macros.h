// Macro substitution: "&name" and "&name." stand for the text in that variable.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace norvex {

class Runtime;

bool HasMacro(std::string_view source);

// An ampersand before anything but a variable that holds a text stays as it is, as in "R&D".
std::string ExpandMacros(Runtime& runtime, std::string_view source);

// Source text that is parsed when it is first needed, and again whenever its macros expand differently.
template <typename Parsed>
class LazySource {
 public:
  using Parser = std::function<Parsed(std::string_view source)>;

  LazySource(std::string_view source, Parser parse)
      : source_(source), parse_(std::move(parse)), hasMacro_(HasMacro(source)) {}

  // Shared, since running the result may lead here again with other macros.
  std::shared_ptr<const Parsed> Get(Runtime& runtime) const {
    if (parsed_ && !hasMacro_) return parsed_;
    std::string expanded = ExpandMacros(runtime, source_);
    if (!parsed_ || expanded != expanded_) {
      parsed_ = std::make_shared<const Parsed>(parse_(expanded));
      expanded_ = std::move(expanded);
    }
    return parsed_;
  }

 private:
  std::string source_;
  Parser parse_;
  bool hasMacro_;
  mutable std::string expanded_;
  mutable std::shared_ptr<const Parsed> parsed_;
};

}  // namespace norvex
