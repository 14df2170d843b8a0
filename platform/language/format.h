// Values as text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/language/settings.h"
#include "platform/table/value.h"

namespace norvex {

// A picture with its function codes ("@Z 9,999.99"), taken apart once and applied to many values.
class Picture {
 public:
  explicit Picture(std::string_view picture = {});

  // What TRANSFORM() gives, appended to `out`.
  void Append(std::string& out, const Value& value, const Settings& settings) const;
};

std::string Transform(const Value& value, std::string_view picture, const Settings& settings);

// A number or currency amount with all the decimals that it carries and no blanks, as PADL() writes it.
std::string DefaultText(const Value& number, const Settings& settings);

// An expression on one line that yields exactly this value under any settings. Throws for an object.
std::string Literal(const Value& value);

}  // namespace norvex
