/*
 * Reads a printed number back into a value and an Excel number format. ReadPrintedNumber cuts the
 * text into what stands before, in and after the digits, converts the digits, and then takes the
 * sign out of the surrounding text. What remains of that text becomes literals of the format, so
 * the sign must be gone before the format is built. A step that cannot read its part gives
 * nothing, and so does the whole.
 */
#include "shared/classes/norvex/excel/printed_number.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kFilling = " *\n";

// Excel's limits: the digits that a cell keeps, that the General format shows, and that a format may ask for.
constexpr size_t kKeptDigits = 15;
constexpr size_t kGeneralDigits = 11;
constexpr size_t kMostDecimals = 30;

struct Digits {
  std::string whole;
  std::string fraction;
  std::string exponent;
};

// A printed number in three parts: "-$", "1,234.50" and " each".
struct Parts {
  std::string before;
  std::string_view number;
  std::string after;
};

// An empty setting counts as absent, although `find` would report it at 0.
bool Holds(std::string_view text, std::string_view part) {
  return !part.empty() && text.find(part) != kNone;
}

bool RemovePart(std::string& text, std::string_view part) {
  if (!Holds(text, part)) return false;
  text.erase(text.find(part), part.size());
  return true;
}

// Whether the point at the end of this text opens the number (".50") or closes a word ("No.50").
bool EndsInLeadingPoint(std::string_view before, const Settings& settings) {
  if (settings.point.empty() || !before.ends_with(settings.point)) return false;
  // With the currency "kr.", "kr.50" reads as 50, since the point belongs to the currency; with
  // "$", "$.50" reads as 0.5.
  const bool closesCurrency = !settings.currency.empty() && before.ends_with(settings.currency);
  before.remove_suffix(settings.point.size());
  if (before.empty() || before.ends_with(settings.currency)) return true;
  size_t offset = 0;
  return !closesCurrency && !IsLetter(NextCharacter(Characters(before, CharacterCount(before) - 1), offset));
}

std::optional<Parts> TakeApart(std::string_view text, const Settings& settings) {
  size_t first = text.find_first_of(kDigits);
  if (first == kNone) return std::nullopt;
  if (EndsInLeadingPoint(text.substr(0, first), settings)) first -= settings.point.size();
  // Ending at the last digit takes the digits of a unit into the number: "5 m2" then fails in
  // ReadDigits, because of the letter.
  const size_t end = text.find_last_of(kDigits) + 1;
  std::string_view after = text.substr(end);
  if (after.starts_with(settings.point)) after.remove_prefix(settings.point.size());
  return Parts{std::string(text.substr(0, first)), text.substr(first, end - first), std::string(after)};
}

// A session that only changes its point to a comma writes "1,234,50": then the picture has to tell.
size_t FindPoint(std::string_view number, std::string_view picture, const Settings& settings) {
  // Where point and separator are both ",", "1,234" under the picture "9,999" is 1234, while
  // "1,234,50" under "9,999.99" splits at the last comma into 1234 and 50.
  const bool onlySeparators = settings.point == settings.separator && Holds(picture, ",") &&
                              !Holds(picture, ".9") && !Holds(picture, ".#");
  return onlySeparators || settings.point.empty() ? kNone : number.rfind(settings.point);
}

std::string WithoutSeparators(std::string_view digits, const Settings& settings) {
  std::string bare(digits);
  for (const std::string_view separator :
       std::array<std::string_view, 5>{settings.separator, " ", "'", "\u00A0", "\n"}) {
    if (Holds(bare, separator)) bare = ReplaceAll(bare, separator, "");
  }
  return bare;
}

std::optional<Digits> ReadDigits(std::string_view number, std::string_view picture,
                                 const Settings& settings) {
  Digits digits;
  if (const size_t at = std::min(number.find("E+"), number.find("E-")); at != kNone) {
    digits.exponent = number.substr(at);
    number = number.substr(0, at);
  }
  const size_t point = FindPoint(number, picture, settings);
  digits.whole = WithoutSeparators(number.substr(0, point), settings);
  if (point != kNone)
    digits.fraction = WithoutSeparators(number.substr(point + settings.point.size()), settings);
  if ((digits.whole + digits.fraction).find_first_not_of(kDigits) != kNone) return std::nullopt;
  // Zeros at either end do not count, but the 16 digits of "1234567890123456" give nothing, as a
  // cell would lose the last one.
  if (Trim(digits.whole, "0").size() > kKeptDigits) return std::nullopt;
  return digits;
}

std::optional<double> ValueOf(const Digits& digits) {
  // The added zeros keep the text valid when a part is empty: ".50" becomes "0.500".
  const std::string text = "0" + digits.whole + "." + digits.fraction + "0" + digits.exponent;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An exponent out of range, as in "1E+400", or characters left over after it end here.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A hyphen beside a caption of the picture ("A-123") is no minus.
bool RemoveMinus(std::string& side, std::string_view picture, const Settings& settings) {
  std::string rest = side;
  RemovePart(rest, settings.currency);
  // For the picture "A-999" and the text "A-123", "A-" is more than a hyphen, so it stays as a
  // caption and the value is 123.
  const bool isCaption = Holds(picture, "-") && Trim(rest, kFilling) != "-";
  return (!isCaption && RemovePart(side, "-")) || RemovePart(side, "\u2212");
}

// Takes every mark of the sign out of the text around the number. True for a negative number.
bool RemoveSign(Parts& parts, std::string_view picture, const Settings& settings) {
  RemovePart(parts.before, "+");
  RemovePart(parts.after, " CR");
  const bool bracketed =
      Holds(parts.after, ")") && RemovePart(parts.before, "(") && RemovePart(parts.after, ")");
  // Worked out before the return, whose `||` stops at the first true and would leave " DB" in the
  // text for the format.
  const bool debit = RemovePart(parts.after, " DB");
  return RemoveMinus(parts.before, picture, settings) || RemoveMinus(parts.after, picture, settings) ||
         bracketed || debit;
}

std::string FormatLiteral(std::string_view text) {
  if (text.empty() || text == "$") return std::string(text);
  // The quotes keep Excel from taking letters such as "d" or "m" for format codes.
  return '"' + ReplaceAll(text, "\"", "") + '"';
}

std::string NumberFormat(const Parts& parts, const Digits& digits, std::string_view picture) {
  const bool isMoney = Holds(picture, "$");
  std::string_view before = Trim(parts.before, kFilling);
  const std::string_view after = TrimRight(parts.after, kFilling);
  if (isMoney && before.empty() && after.empty()) before = "$";
  // Thousands separators come back for money alone: "$1,234.50" under a picture with "$" gives
  // $#,##0.00, but "1,234 each" without one gives 0" each".
  std::string format = FormatLiteral(before) + (isMoney ? "#,##0" : "0");
  if (!digits.fraction.empty())
    format.append(".").append(std::min(digits.fraction.size(), kMostDecimals), '0');
  if (!digits.exponent.empty()) format += "E+00";
  format += FormatLiteral(after);
  // A plain whole number of up to 11 digits can be General; a longer one keeps "0", as General
  // would show it with an exponent.
  return format == "0" && digits.whole.size() <= kGeneralDigits ? "" : format;
}

}  // namespace

std::optional<PrintedNumber> ReadPrintedNumber(std::string_view text, std::string_view picture,
                                               const Settings& settings) {
  auto parts = TakeApart(text, settings);
  const auto digits = parts ? ReadDigits(parts->number, picture, settings) : std::nullopt;
  const auto value = digits ? ValueOf(*digits) : std::nullopt;
  if (!parts || !digits || !value) return std::nullopt;
  // RemoveSign stands first in the condition so that it runs for a zero too: "-0.00" loses its
  // minus and stays a plain 0.
  const bool negative = RemoveSign(*parts, picture, settings) && *value != 0;
  return PrintedNumber{negative ? -*value : *value, NumberFormat(*parts, *digits, picture)};
}

}  // namespace norvex
