// Values as text.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "platform/language/number_mask.h"
#include "platform/language/settings.h"
#include "platform/table/value.h"

namespace norvex {

// A picture with its function codes ("@Z 9,999.99"), taken apart once and applied to many values.
class Picture {
 public:
  explicit Picture(std::string_view picture = {});

  // What TRANSFORM() gives, appended to `out`.
  void Append(std::string& out, const Value& value, const Settings& settings) const;

 private:
  bool Has(char code) const { return codes_[static_cast<size_t>(code)]; }
  void AppendText(std::string& out, std::string_view text) const;
  void AppendMaskedText(std::string& out, std::string_view text) const;
  void AppendLogical(std::string& out, bool logical) const;
  void AppendCalendarValue(std::string& out, const Value& value, const Settings& settings) const;
  void AppendNumber(std::string& out, const Value& number, const Settings& settings) const;
  int UnmaskedDecimals(const Value& number, const Settings& settings) const;
  void Justify(std::string& out, size_t start) const;

  std::bitset<128> codes_;  // in upper case
  std::string mask_;
  NumberMask numberMask_;
};

std::string Transform(const Value& value, std::string_view picture, const Settings& settings);

// A number or currency amount with all the decimals that it carries and no blanks, as PADL() writes it.
std::string DefaultText(const Value& number, const Settings& settings);

// Two capital hexadecimal digits for each byte.
std::string HexDigits(std::string_view bytes);

// An expression on one line that yields exactly this value under any settings. Throws for an object.
std::string Literal(const Value& value);

}  // namespace norvex
