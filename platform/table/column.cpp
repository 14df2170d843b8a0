/*
 * Turns descriptions into columns, completes and checks them for a new table, and fits values to
 * them. ParseColumns leaves a width of 0 where none is written, and CompleteColumns fills in the
 * fixed ones before it checks the limits. FitToColumn deals with null first, then lets Fit convert
 * by field type and puts the column's name into the errors that come out of it.
 */
#include "platform/table/column.h"

#include <array>
#include <charconv>
#include <cmath>
#include <set>

#include "platform/table/calendar.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr int kWidestField = 255;
constexpr int kMostDecimals = 18;

Column ParseColumn(std::string_view description) {
  const std::vector<std::string_view> parts = Split(TrimRight(description, "?"), ':');
  const auto type = parts.size() == 2 && !parts[1].empty() ? FieldTypeOf(parts[1][0]) : std::nullopt;
  if (!type) throw Error("\"{}\" does not describe a column", description);
  Column column{.name = ToUpper(parts[0]), .type = *type, .nullable = description.ends_with('?')};
  const char* end = parts[1].data() + parts[1].size();
  // "N9.2" gives width 9, stops at the point and then reads 2 decimals; "I" has no digits and
  // leaves both at 0.
  const char* point = std::from_chars(parts[1].data() + 1, end, column.width).ptr;
  if (point != end) std::from_chars(point + 1, end, column.decimals);
  return column;
}

// Half away from zero, and as the number is written: 1.005 is a little less in binary, yet becomes 1.01.
double RoundedUnits(double number, double scale) {
  // 1.005 * 100 comes out just under 100.5, and the factor lifts it enough to round to 101. The
  // nudge grows with the number, to about 0.04 at 1e14, so larger numbers go without it.
  const double scaled = number * scale;
  return std::round(std::abs(scaled) < 1e14 ? scaled * (1 + 0x1p-51) : scaled);
}

Number FitNumber(double number, int decimals) {
  const double scale = PowerOfTen(decimals);
  // From 2^53 on, the scaled number has no fraction left to round. Adding 0.0 turns a negative
  // zero into zero, as when -0.001 is rounded to two decimals.
  return {std::abs(number * scale) < 0x1p53 ? RoundedUnits(number, scale) / scale + 0.0 : number, decimals};
}

Number FitInteger(double number) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(std::abs(number) < 0x1p31)) throw Error("numeric overflow");
  return {std::trunc(number) + 0.0};
}

Currency FitCurrency(const Value& value) {
  // Passed on as it is, since a double cannot hold every 64-bit count of units exactly.
  if (value.Is(Value::Type::kCurrency)) return value.AsCurrency();
  const double units = RoundedUnits(value.AsDouble(), Currency::kScale);
  if (!(std::abs(units) < 0x1p63)) throw Error("numeric overflow");
  return {static_cast<int64_t>(units)};
}

// The width counts characters, not bytes, so the cut first finds how many bytes the characters
// that fit take up. Only a character field is padded.
void FitText(std::string& text, const Column& column) {
  const size_t width = column.width;
  const size_t length = IsAscii(text) ? text.size() : CharacterCount(text);
  if (length > width) {
    text.resize(Characters(text, 0, width).size());
  } else if (column.type == FieldType::kCharacter) {
    text.append(width - length, ' ');
  }
}

const std::string& BytesOf(const Value& value) {
  return value.IsText() ? value.AsText() : value.AsBinary().bytes;
}

// Expects a value that is not null. A kDouble field keeps its number unrounded and takes only the
// decimals from the column. A date becomes midnight in a kDateTime field, and a moment loses its
// time in a kDate field. The default is left for general and blob fields, which hold bytes of any
// length.
Value Fit(Value value, const Column& column) {
  switch (column.type) {
    case FieldType::kCharacter:
    case FieldType::kVarchar: FitText(value.AsText(), column); return value;
    case FieldType::kNumeric:
    case FieldType::kFloat: return FitNumber(value.AsDouble(), column.decimals);
    case FieldType::kDouble: return Number{value.AsDouble(), column.decimals};
    case FieldType::kInteger: return FitInteger(value.AsDouble());
    case FieldType::kCurrency: return FitCurrency(value);
    case FieldType::kDate:
      return value.Is(Value::Type::kDateTime) ? DateOf(value.AsDateTime()) : value.AsDate();
    case FieldType::kDateTime:
      return value.Is(Value::Type::kDate) ? MidnightOf(value.AsDate()) : value.AsDateTime();
    case FieldType::kLogical: return value.AsLogical();
    case FieldType::kMemo:
      return value.Is(Value::Type::kBinary) ? std::move(value) : Value(std::move(value.AsText()));
    case FieldType::kVarbinary: return Binary{BytesOf(value).substr(0, column.width)};
    default: return Binary{BytesOf(value)};
  }
}

}  // namespace

double PowerOfTen(int exponent) {
  // Each of these is exact in a double, as std::pow() gives it.
  static constexpr std::array<double, 23> kPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // 1e22 is the last power of ten that a double holds exactly; larger and negative exponents are
  // left to std::pow.
  if (exponent >= 0 && exponent < static_cast<int>(kPowers.size())) return kPowers[exponent];
  return std::pow(10.0, exponent);
}

std::vector<Column> ParseColumns(std::string_view description) {
  std::vector<Column> columns;
  for (const std::string_view part : Split(description, ' ')) {
    if (!part.empty()) columns.push_back(ParseColumn(part));
  }
  return columns;
}

// Only capitals match. The list must agree with the enumerators of FieldType, as the cast itself
// checks nothing.
std::optional<FieldType> FieldTypeOf(char letter) {
  if (std::string_view("CNFDTLMGIYBVQW").find(letter) == std::string_view::npos) return std::nullopt;
  return static_cast<FieldType>(letter);
}

int FixedWidth(FieldType type) {
  using enum FieldType;
  if (type == kLogical) return 1;
  if (type == kInteger || IsMemoType(type)) return 4;
  return type == kDate || type == kDateTime || type == kCurrency || type == kDouble ? 8 : 0;
}

bool IsMemoType(FieldType type) {
  return type == FieldType::kMemo || type == FieldType::kGeneral || type == FieldType::kBlob;
}

std::vector<Column> CompleteColumns(std::vector<Column> columns) {
  std::set<std::string> names;
  for (Column& column : columns) {
    column.name = ToUpper(column.name);
    // A fixed width replaces whatever was given, and it must be set before the check below, which
    // would refuse the 0 that "ID:I" leaves.
    if (const int width = FixedWidth(column.type)) column.width = width;
    if (column.type == FieldType::kCurrency) column.decimals = 4;
    if (column.width < 1 || column.width > kWidestField || column.decimals < 0 ||
        column.decimals > kMostDecimals) {
      throw Error("field {} has an impossible width or number of decimals", column.name);
    }
    // Names are in upper case by now, so Id and ID clash.
    if (!names.insert(column.name).second) throw Error("there are two fields named {}", column.name);
  }
  return columns;
}

// A nullable column also gets the blank of its type, not null.
Value BlankValue(const Column& column) {
  switch (column.type) {
    case FieldType::kCharacter: return std::string(column.width, ' ');
    case FieldType::kVarchar:
    case FieldType::kMemo: return std::string();
    case FieldType::kNumeric:
    case FieldType::kFloat:
    case FieldType::kDouble: return Number{0, column.decimals};
    case FieldType::kInteger: return 0;
    case FieldType::kCurrency: return Currency{};
    case FieldType::kDate: return Date{};
    case FieldType::kDateTime: return DateTime{};
    case FieldType::kLogical: return false;
    default: return Binary{};
  }
}

Value FitToColumn(Value value, const Column& column) {
  if (value.IsNull()) {
    if (!column.nullable) throw Error("field {} does not accept null", column.name);
    return value;
  }
  try {
    return Fit(std::move(value), column);
  } catch (const Error& error) {
    throw Error("field {}: {}", column.name, error.what());
  }
}

}  // namespace norvex
