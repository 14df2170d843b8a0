#include "platform/language/format.h"

#include <algorithm>
#include <cmath>

#include "platform/language/dates.h"
#include "platform/language/decimal.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

using Type = Value::Type;

constexpr size_t kNone = std::string_view::npos;

int DecimalsOf(const Value& number) {
  return std::clamp(number.AsNumber().decimals, 0, kMaxDecimals);
}

// The character that a place of a text mask shows; 0 when the mask has a literal there.
char32_t ThroughPlace(char32_t place, char32_t character) {
  switch (place) {
    case '!':
    case 'U': return ToUpper(character);
    case 'W': return ToLower(character);
    default:
      return place < 0x80 && std::string_view("Xx9#ANLY").find(static_cast<char>(place)) != kNone ? character
                                                                                                  : 0;
  }
}

void AppendUnmasked(std::string& out, const Decimal& number, int decimals, NumberMask::Lead lead,
                    const Settings& settings) {
  if (lead.minus || lead.parenthesis) out += lead.minus ? '-' : '(';
  if (lead.currency && settings.currencyLeft) out += settings.currency;
  number.AppendDigits(out, decimals, settings.point, lead.currency ? settings.separator : std::string_view());
  if (lead.currency && !settings.currencyLeft) out += settings.currency;
}

// Without a count of decimals, all digits are written.
std::string Scientific(const Value& number, int decimals, const Settings& settings) {
  const Decimal exact(number, 400);
  if (decimals == 0) return exact.ScientificText(exact.HighestPower() - exact.LowestPower(), settings.point);
  return Decimal(number, decimals - exact.HighestPower()).ScientificText(decimals, settings.point);
}

std::string Hexadecimal(double number) {
  if (!(std::abs(number) < 0x1p32)) return "0x********";
  return fmt::format("0x{:08X}", static_cast<uint32_t>(static_cast<int64_t>(number)));
}

std::string NumberLiteral(const Value& number) {
  const double value = number.AsDouble();
  if (!std::isfinite(value)) throw Error("the number is too large");
  const bool isCurrency = number.Is(Type::kCurrency);
  const Decimal decimal(number, DecimalsOf(number));
  std::string text = isCurrency ? "$" : "";
  if (isCurrency || decimal.ToDouble() == value) {
    decimal.AppendDigits(text, DecimalsOf(number), ".");
  } else {
    text = fmt::format("{}", std::abs(value));
  }
  return value < 0 ? "(-" + text + ")" : text;
}

std::string CalendarLiteral(const Value& value) {
  const bool isDate = value.Is(Type::kDate);
  const auto [year, month, day] = ToCivil(DayOf(value));
  if (month == 0) return isDate ? "{}" : "DTOT({})";
  const std::string time = isDate ? "" : " " + ClockText(value.AsDateTime());
  return fmt::format("{{^{:04}-{:02}-{:02}{}}}", year, month, day, time);
}

std::string TextLiteral(std::string_view text) {
  const auto isSpecial = [](unsigned char c) { return c < ' ' || c == '"' || c == '&'; };
  if (std::ranges::none_of(text, isSpecial)) return fmt::format("\"{}\"", text);
  return fmt::format("STRCONV(0h{},11)", HexDigits(text));
}

}  // namespace

Picture::Picture(std::string_view picture) {
  if (picture.starts_with('@')) {
    // The codes end at a blank, or where a mask plainly begins: "@Z999.99".
    const std::string_view codes = picture.substr(0, picture.find_first_of(" 9#"));
    for (const unsigned char code : codes) {
      if (code < codes_.size()) codes_.set(ToUpper(code));
    }
    picture.remove_prefix(codes.size());
    if (picture.starts_with(' ')) picture.remove_prefix(1);
  }
  if (!IsBlank(picture)) mask_ = picture;
  numberMask_ = NumberMask(mask_);
}

void Picture::Append(std::string& out, const Value& value, const Settings& settings) const {
  switch (value.GetType()) {
    case Type::kText: return AppendText(out, value.AsText());
    case Type::kNumber:
    case Type::kCurrency: return AppendNumber(out, value, settings);
    case Type::kDate:
    case Type::kDateTime: return AppendCalendarValue(out, value, settings);
    case Type::kLogical: return AppendLogical(out, value.AsLogical());
    case Type::kNull: out += settings.nullDisplay; break;
    case Type::kBinary: out += HexDigits(value.AsBinary().bytes); break;
    case Type::kObject: out += "(Object)"; break;
  }
}

void Picture::AppendText(std::string& out, std::string_view text) const {
  if (Has('T')) text = Trim(text);
  std::string capitals;
  if (Has('!')) text = capitals = ToUpper(text);
  if (mask_.empty()) {
    out += text;
  } else if (Has('Z') && IsBlank(text)) {
    out.append(CharacterCount(mask_), ' ');
  } else {
    AppendMaskedText(out, text);
  }
}

// A literal of the mask stands in place of a character of the text, or with @R between two of them.
void Picture::AppendMaskedText(std::string& out, std::string_view text) const {
  const size_t start = out.size();
  size_t inText = 0;
  for (size_t inMask = 0; inMask < mask_.size();) {
    const char32_t place = NextCharacter(mask_, inMask);
    size_t next = inText;
    const char32_t shown = ThroughPlace(place, next < text.size() ? NextCharacter(text, next) : ' ');
    if (shown != 0 || !Has('R')) inText = next;
    AppendCharacter(out, shown != 0 ? shown : place);
  }
  Justify(out, start);
}

void Picture::AppendLogical(std::string& out, bool logical) const {
  if (mask_.find_first_of("Yy") != kNone || Has('Y')) {
    out += logical ? 'Y' : 'N';
  } else if (mask_.find_first_of("Ll") != kNone) {
    out += logical ? 'T' : 'F';
  } else {
    out += logical ? ".T." : ".F.";
  }
}

void Picture::AppendCalendarValue(std::string& out, const Value& value, const Settings& settings) const {
  const auto append = [&](const Settings& chosen) {
    value.Is(Type::kDate) ? AppendDate(out, value.AsDate(), chosen)
                          : AppendDateTime(out, value.AsDateTime(), chosen);
  };
  const size_t start = out.size();
  if (Has('E') || Has('Y')) {
    Settings chosen = settings;
    chosen.SetDateFormat(Has('E') ? "BRITISH" : Has('L') ? "LONG" : "SHORT");
    append(chosen);
  } else {
    append(settings);
  }
  if (Has('Z') && DayOf(value) == Date{}) out.replace(start, kNone, out.size() - start, ' ');
}

void Picture::AppendNumber(std::string& out, const Value& number, const Settings& settings) const {
  if (Has('0') || Has('^')) {
    out += Has('0') ? Hexadecimal(number.AsDouble()) : Scientific(number, numberMask_.Decimals(), settings);
    return;
  }
  const bool masked = numberMask_.HasDigits();
  const int decimals = masked ? numberMask_.Decimals() : UnmaskedDecimals(number, settings);
  const Decimal decimal(number, decimals);
  if (Has('Z') && decimal.IsZero()) {
    out.append(CharacterCount(mask_), ' ');
    return;
  }
  const bool negative = decimal.IsNegative();
  const NumberMask::Lead lead{
      .minus = negative && !Has('(') && !Has('X'),
      .parenthesis = negative && Has('('),
      .currency = Has('$') || (!masked && codes_.none() && number.Is(Type::kCurrency)),
      .zeros = Has('L')};
  const size_t start = out.size();
  masked ? numberMask_.Append(out, decimal, lead, settings)
         : AppendUnmasked(out, decimal, decimals, lead, settings);
  if (lead.parenthesis) out += ')';
  if (Has('X') && negative) out += " DB";
  if (Has('C') && !negative && !decimal.IsZero()) out += " CR";
  Justify(out, start);
}

// With no picture at all, a whole number loses its decimals.
int Picture::UnmaskedDecimals(const Value& number, const Settings& settings) const {
  if (number.Is(Type::kCurrency)) return std::clamp(settings.decimals, 0, DecimalsOf(number));
  const int decimals = DecimalsOf(number);
  return decimals > 0 && codes_.none() && Decimal(number, decimals).LowestPower() >= 0 ? 0 : decimals;
}

// Moves what was appended from `start` on within its own blanks: @B left, @I to the middle, @J right.
void Picture::Justify(std::string& out, size_t start) const {
  if (!Has('B') && !Has('I') && !Has('J') && !Has('T')) return;
  const std::string text(Trim(std::string_view(out).substr(start)));
  const size_t blanks = Has('T') ? 0 : out.size() - start - text.size();
  const size_t before = Has('J') ? blanks : Has('I') ? blanks / 2 : 0;
  out.resize(start);
  out.append(before, ' ').append(text).append(blanks - before, ' ');
}

std::string Transform(const Value& value, std::string_view picture, const Settings& settings) {
  std::string text;
  Picture(picture).Append(text, value, settings);
  return text;
}

std::string DefaultText(const Value& number, const Settings& settings) {
  const int decimals = DecimalsOf(number);
  return Decimal(number, decimals).Text(decimals, settings.point);
}

std::string HexDigits(std::string_view bytes) {
  std::string digits;
  for (const unsigned char byte : bytes) {
    for (const int half : {byte >> 4, byte & 15}) digits += "0123456789ABCDEF"[half];
  }
  return digits;
}

std::string Literal(const Value& value) {
  switch (value.GetType()) {
    case Type::kText: return TextLiteral(value.AsText());
    case Type::kNumber:
    case Type::kCurrency: return NumberLiteral(value);
    case Type::kDate:
    case Type::kDateTime: return CalendarLiteral(value);
    case Type::kLogical: return value.AsLogical() ? ".T." : ".F.";
    case Type::kNull: return ".NULL.";
    case Type::kBinary: return "0h" + HexDigits(value.AsBinary().bytes);
    case Type::kObject: break;
  }
  throw Error("an object cannot be written as an expression");
}

}  // namespace norvex
