#include "platform/language/number_mask.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr size_t kNone = std::string_view::npos;

// The first point that is not part of a caption, as that of "No. 999" is.
size_t FindPoint(std::string_view mask) {
  for (size_t at = mask.find('.'); at != kNone; at = mask.find('.', at + 1)) {
    if (mask.substr(0, at).ends_with('9') || mask.substr(at + 1).starts_with('9')) return at;
  }
  return mask.size();
}

// Writes `lead` over the filling that ends at `end`, and inserts what finds no room there.
void PlaceLead(std::string& out, size_t start, size_t end, std::string_view lead, char fill) {
  size_t first = end;
  for (size_t room = CharacterCount(lead); room > 0 && first > start && out[first - 1] == fill; --room)
    --first;
  out.replace(first, end - first, lead);
}

}  // namespace

NumberMask::NumberMask(std::string_view mask) {
  floatingCurrency_ = mask.find("$$") != kNone;
  fixedCurrency_ = !floatingCurrency_ && mask.find('$') != kNone;
  if (mask.find('*') != kNone) fill_ = '*';
  const bool onlyLetters = mask.find_first_of("9#*") == kNone;
  std::string places(mask);
  for (char& c : places) {
    if (c == '#' || c == '*' || (c == '$' && floatingCurrency_) || (c == 'X' && onlyLetters)) c = '9';
  }
  whole_ = places.substr(0, FindPoint(places));
  fraction_ = places.substr(whole_.size());
  wholePlaces_ = static_cast<int>(std::ranges::count(whole_, '9'));
  decimals_ = static_cast<int>(std::ranges::count(fraction_, '9'));
}

void NumberMask::Append(std::string& out, const Decimal& number, Lead lead, const Settings& settings) const {
  const int room = wholePlaces_ - (lead.minus ? 1 : 0);
  const int needed = std::max(number.WholeDigits(), decimals_ == 0 ? 1 : 0);
  if (needed > room || !number.IsFinite()) return AppendOverflow(out, settings);
  const bool hasCurrency = lead.currency || floatingCurrency_ || fixedCurrency_;
  lead.currency = hasCurrency && !fixedCurrency_ && settings.currencyLeft;
  AppendWhole(out, number, lead.zeros ? room : std::max(needed, std::min(room, 1)), lead, settings);
  AppendFraction(out, number, settings);
  if (hasCurrency && !fixedCurrency_ && !settings.currencyLeft) out += settings.currency;
}

void NumberMask::AppendWhole(std::string& out, const Decimal& number, int digits, Lead lead,
                             const Settings& settings) const {
  const size_t start = out.size();
  size_t firstDigit = kNone;
  int power = wholePlaces_;
  for (const char place : whole_) {
    if (place == '9' && --power < digits) {
      firstDigit = std::min(firstDigit, out.size());
      out += number.DigitAt(power);
    } else if (place == '9' || (place == ',' && firstDigit == kNone)) {
      out += fill_;
    } else if (place == ',' || place == '$') {
      out += place == ',' ? settings.separator : settings.currency;
    } else {
      out += place;
    }
  }
  if (!lead.minus && !lead.parenthesis && !lead.currency) return;
  std::string text = lead.minus ? "-" : lead.parenthesis ? "(" : "";
  if (lead.currency) text += settings.currency;
  PlaceLead(out, start, std::min(firstDigit, out.size()), text, fill_);
}

void NumberMask::AppendFraction(std::string& out, const Decimal& number, const Settings& settings) const {
  if (fraction_.empty()) return;
  out += settings.point;
  int power = 0;
  for (const char place : std::string_view(fraction_).substr(1)) {
    if (place == '$') {
      out += settings.currency;
    } else {
      out += place == '9' ? number.DigitAt(--power) : place;
    }
  }
}

void NumberMask::AppendOverflow(std::string& out, const Settings& settings) const {
  for (const char place : whole_ + fraction_) {
    switch (place) {
      case '9': out += '*'; break;
      case ',': out += settings.separator; break;
      case '.': out += settings.point; break;
      case '$': out += settings.currency; break;
      default: out += place;
    }
  }
}

}  // namespace norvex
