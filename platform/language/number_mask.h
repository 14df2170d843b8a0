#pragma once

#include <string>
#include <string_view>

#include "platform/language/decimal.h"
#include "platform/language/settings.h"

namespace norvex {

// The part of a picture behind its function codes ("$9,999.99"), as it applies to numbers.
class NumberMask {
 public:
  // What stands directly before the first digit, in places that the digits leave free.
  struct Lead {
    bool minus = false;
    bool parenthesis = false;
    bool currency = false;
    bool zeros = false;
  };

  explicit NumberMask(std::string_view mask = {});

  bool HasDigits() const { return wholePlaces_ + decimals_ > 0; }
  int Decimals() const { return decimals_; }

  // A number that does not fit, with its minus sign, gives asterisks. A currency symbol or parenthesis that
  // does not fit widens the text instead.
  void Append(std::string& out, const Decimal& number, Lead lead, const Settings& settings) const;

 private:
  void AppendWhole(std::string& out, const Decimal& number, int digits, Lead lead,
                   const Settings& settings) const;
  void AppendFraction(std::string& out, const Decimal& number, const Settings& settings) const;
  void AppendOverflow(std::string& out, const Settings& settings) const;

  // Every place for a digit is a '9' in these two.
  std::string whole_;
  std::string fraction_;  // from the point on
  int wholePlaces_ = 0;
  int decimals_ = 0;
  char fill_ = ' ';
  bool floatingCurrency_ = false;
  bool fixedCurrency_ = false;
};

}  // namespace norvex
