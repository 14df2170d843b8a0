// Conversions between numbers, texts and bytes.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/language/decimal.h"
#include "platform/language/format.h"
#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/code_page.h"
#include "platform/text/error.h"
#include "platform/text/markup.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

// Only a null format makes the result null here; a null first argument is passed on to
// `Transform`.
Value Transformed(Runtime& runtime, Arguments arguments) {
  if (arguments.size() > 1 && arguments[1].IsNull()) return Null{};
  std::string text = Transform(arguments[0], TextOr(arguments, 1), runtime.GetSettings());
  CheckTextSize(text.size());
  return text;
}

// Gives up decimals, and then the plain form, to fit the width. Empty when nothing helps.
std::string FitNumber(const Value& number, int width, int decimals, std::string_view point) {
  // Each round starts again from the number itself, so rounding errors do not add up. With width 5
  // and 3 decimals, 123.456 is tried as 123.456 and 123.46, and fits as 123.5.
  for (; decimals >= 0; --decimals) {
    const Decimal decimal(number, decimals);
    if (!decimal.IsFinite()) return {};
    std::string text = decimal.Text(decimals, point);
    if (std::cmp_less_equal(CharacterCount(text), width)) return text;
  }
  const Decimal whole(number, 0);
  // The places kept back are for what surrounds the digits in the scientific form; a power of 100
  // or more has a third digit and costs one place more. Width 10 thus leaves room for 3, and a
  // width of 7 or less leaves none, which gives the empty text.
  const int room = width - (whole.HighestPower() < 100 ? 7 : 8);
  return room > 0 ? whole.ScientificText(room, point) : std::string();
}

// The width defaults to 10 and the decimals to 0. A negative width counts as 0 and gives an empty
// text.
Value NumberText(Runtime& runtime, Arguments arguments) {
  const int width = std::max(IntegerOr(arguments, 1, 10), 0);
  // The width comes from the caller and sets the size of the padding below, so it is checked
  // before any text is built.
  CheckTextSize(static_cast<size_t>(width));
  const int decimals = std::clamp(IntegerOr(arguments, 2, 0), 0, kMaxDecimals);
  std::string text = FitNumber(arguments[0], width, decimals, runtime.GetSettings().point);
  const size_t missing = static_cast<size_t>(std::max(width - static_cast<int>(CharacterCount(text)), 0));
  // Padding goes in front, which aligns numbers to the right: 5 in width 3 becomes two spaces and
  // the digit. An empty text means that nothing fitted, and then the whole width is filled with
  // asterisks.
  return std::move(text.insert(0, missing, text.empty() ? '*' : ' '));
}

// Moves the caller's view past the prefix and the blanks after it, but leaves the view as it was
// when the prefix is absent. `TextNumber` relies on this to try one prefix after another.
bool Take(std::string_view& text, std::string_view prefix) {
  const bool present = text.starts_with(prefix);
  if (present) text = TrimLeft(text.substr(prefix.size()));
  return present;
}

// The number that the text begins with, or 0.
double LeadingNumber(std::string_view text, std::string_view point) {
  // The copy is bounded, so a very long text costs no more than its first 400 bytes; digits beyond
  // them are not read.
  std::string plain(text.substr(0, 400));
  // `from_chars` knows only the full stop as decimal point. When another one is set, a full stop
  // ends the number: with a comma as point, "12,5" is read as 12.5 but "1.234,5" as 1.
  if (point != ".") plain = ReplaceAll(plain.substr(0, plain.find('.')), point, ".");
  // Keeps out what `from_chars` would accept besides digits, such as "inf", "nan" or a second
  // minus sign. The caller has already taken the sign.
  if (plain.find_first_of(".0123456789") != 0) return 0;
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // On a text without a valid number, such as a lone point, `from_chars` leaves the value at 0, so
  // only the range needs a check.
  if (result.ec == std::errc::result_out_of_range) throw Error("the number is out of range");
  return value;
}

// The currency sign may stand on either side of the sign, so "$-5" and "-$5" both give -5 as
// currency. At most one sign is taken: "+-5" gives 0.
Value TextNumber(Runtime& runtime, Arguments arguments) {
  const Settings& settings = runtime.GetSettings();
  std::string_view text = TrimLeft(arguments[0].AsText(), kWhiteSpace);
  bool isCurrency = Take(text, "$");
  const bool negative = !Take(text, "+") && Take(text, "-");
  isCurrency = isCurrency || Take(text, "$");
  const double magnitude = LeadingNumber(text, settings.point);
  const Number number{negative ? -magnitude : magnitude, settings.decimals};
  return isCurrency ? Value(ToCurrency(number)) : Value(number);
}

Value CurrencyNumber(Runtime&, Arguments arguments) {
  return arguments[0].AsNumber();
}

Value NumberCurrency(Runtime&, Arguments arguments) {
  return ToCurrency(arguments[0]);
}

// The size is checked after decoding, because one byte can become several in UTF-8.
std::string TextOfBytes(Runtime& runtime, std::string_view bytes) {
  std::string text = CodePage::Get(runtime.codePage).Decode(bytes);
  CheckTextSize(text.size());
  return text;
}

// The counterpart of `TextOfBytes`: binary values pass as they are, while texts are encoded in the
// runtime's code page.
std::string BytesOf(Runtime& runtime, const Value& value) {
  return value.Is(Value::Type::kBinary) ? value.AsBinary().bytes
                                        : CodePage::Get(runtime.codePage).Encode(value.AsText());
}

Value Character(Runtime& runtime, Arguments arguments) {
  const int code = Integer(arguments[0]);
  // The double-byte code pages lie in this range, and there a code may have two bytes.
  const bool doubleByte = runtime.codePage >= 932 && runtime.codePage <= 950;
  if (code < 0 || code > (doubleByte ? 0xFFFF : 0xFF)) throw Error("no character has the code {}", code);
  // The cast keeps the low byte, and the high byte of a larger code is then put in front: 0x82A0
  // becomes the bytes 82 A0.
  std::string bytes(1, static_cast<char>(code));
  if (code > 0xFF) bytes.insert(0, 1, static_cast<char>(code >> 8));
  // Codes below 0x80 are ASCII and need no decoding.
  return code < 0x80 ? bytes : TextOfBytes(runtime, bytes);
}

// Takes at most four bytes into account; with more, the first ones are shifted out.
uint32_t BigEndian(std::string_view bytes) {
  uint32_t number = 0;
  for (const unsigned char byte : bytes) number = number << 8 | byte;
  return number;
}

// A text is cut to its first character before it is encoded, so a double-byte character gives its
// full two-byte code. A binary value gives its first byte alone, and an empty one gives 0.
Value CharacterCode(Runtime& runtime, Arguments arguments) {
  const Value& value = arguments[0];
  return Whole(BigEndian(value.IsText() ? BytesOf(runtime, Characters(value.AsText(), 0, 1))
                                        : value.AsBinary().bytes.substr(0, 1)));
}

// The form in which integers stand in index keys: high byte first and with the sign bit turned over, so that
// the bytes sort as the numbers do. The flag R reverses the bytes and S leaves the sign bit alone.
struct IntegerForm {
  int size;
  uint32_t signBit;
  bool reversed;
  bool biased;

  IntegerForm(int bytes, std::string_view flags)
      : size(bytes),
        signBit(bytes == 1   ? 0x80
                : bytes == 2 ? 0x8000
                             : 0x80000000),
        reversed(ContainsIgnoringCase(flags, "R")),
        biased(!ContainsIgnoringCase(flags, "S")) {
    if (size != 1 && size != 2 && size != 4) throw Error("an integer has 1, 2 or 4 bytes");
  }
};

Value IntegerBytes(Runtime& runtime, Arguments arguments) {
  // `Transform` makes a text of the second argument, so the number 2 and the text "2RS" both work.
  // The first digit is the size, and flags without a digit mean 4 bytes.
  const std::string flags = arguments.size() > 1 ? Transform(arguments[1], {}, {}) : "4";
  const size_t digit = flags.find_first_of("0123456789");
  const IntegerForm form(digit == std::string::npos ? 4 : flags[digit] - '0', flags);
  const double value = std::trunc(arguments[0].AsDouble());
  // The comparison is negated so that a NaN fails it too. For 2 bytes the range is -32768 to
  // 32767.
  if (!(value >= -1.0 * form.signBit && value < form.signBit))
    throw Error("the number does not fit {} bytes", form.size);
  // The step through a signed 64-bit integer is needed because converting a negative double
  // straight to an unsigned type is undefined. In 2 bytes, 1 becomes 80 01 and -1 becomes 7F FF,
  // which sorts first.
  const uint32_t bits = static_cast<uint32_t>(static_cast<int64_t>(value)) ^ (form.biased ? form.signBit : 0);
  std::string bytes;
  // The shift picks the highest byte first, or the lowest when reversed. Bits above the chosen
  // size, which a negative number sets, are never picked.
  for (int i = 0; i < form.size; ++i)
    bytes += static_cast<char>(bits >> 8 * (form.reversed ? i : form.size - 1 - i));
  return TextOfBytes(runtime, bytes);
}

// Undoes `IntegerBytes` when given the same R and S flags. The size is the number of bytes and not
// a flag, so an empty value or one of 3 bytes is refused by `IntegerForm`.
Value BytesInteger(Runtime& runtime, Arguments arguments) {
  std::string bytes = BytesOf(runtime, arguments[0]);
  const IntegerForm form(static_cast<int>(bytes.size()), TextOr(arguments, 1));
  if (form.reversed) std::ranges::reverse(bytes);
  // Both forms are brought to the biased one, and the bias is then subtracted in 64 bits so that
  // the result can be negative. Biased 80 01 gives 0x8001 - 0x8000 = 1; with S, FF FF is first
  // turned into 0x7FFF and gives -1.
  return Whole(int64_t{BigEndian(bytes) ^ (form.biased ? 0 : form.signBit)} - form.signBit);
}

// Reads digits of `width` bits each, and passes over whatever is not in the alphabet.
std::string FromDigits(std::string_view text, std::string_view alphabet, int width) {
  std::string bytes;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const size_t digit = alphabet.find(c);
    if (digit == std::string_view::npos) continue;
    bits = bits << width | static_cast<uint32_t>(digit);
    count += width;
    // `count` is the number of bits not yet written out, and a byte is cut off as soon as 8 are
    // there. Bits left at the end are dropped: three Base64 digits hold 18 bits and give 2 bytes,
    // and a single hex digit gives none.
    if (count >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  return bytes;
}

std::string Converted(Runtime& runtime, const Value& value, int conversion) {
  switch (conversion) {
    case 1:  // to double-byte characters
    case 2: return value.AsText();
    case 7: return ToLower(value.AsText());
    case 8: return ToUpper(value.AsText());
    // The UTF-8 bytes of the text are read as if they were characters of the code page, so an é,
    // with its two bytes C3 A9, becomes two characters in a Western code page.
    case 9: return TextOfBytes(runtime, value.AsText());  // to UTF-8
    case 11: return BytesOf(runtime, value);              // from UTF-8
    case 13: return ToBase64(BytesOf(runtime, value));
    case 14: return TextOfBytes(runtime, FromDigits(value.AsText(), kBase64Digits, 6));
    case 15: return HexDigits(BytesOf(runtime, value));
    // The alphabet has capitals only, so the text is raised first and lower-case digits count too.
    case 16: return TextOfBytes(runtime, FromDigits(ToUpper(value.AsText()), "0123456789ABCDEF", 4));
    default: throw Error("conversion {} is not supported", conversion);
  }
}

Value Convert(Runtime& runtime, Arguments arguments) {
  const std::string converted = Converted(runtime, arguments[0], Integer(arguments[1]));
  std::string text;  // without the malformed bytes of what only claimed to be UTF-8
  // `NextCharacter` moves the offset on, so the loop needs no step of its own.
  for (size_t offset = 0; offset < converted.size();) AppendCharacter(text, NextCharacter(converted, offset));
  CheckTextSize(text.size());
  return text;
}

// Text is decoded when it is read, so there is nothing left to convert.
Value ConvertCodePage(Runtime&, Arguments arguments) {
  return std::move(arguments[2].AsText());
}

// STRCONV accepts up to four arguments, but `Convert` reads only the first two.
constexpr Builtin kFunctions[] = {
    {"ANSITOOEM", 1, 1, Unchanged},
    {"ASC", 1, 1, CharacterCode},
    {"BINTOC", 1, 2, IntegerBytes},
    {"CHR", 1, 1, Character},
    {"CPCONVERT", 3, 3, ConvertCodePage},
    {"CTOBIN", 1, 2, BytesInteger},
    {"MTON", 1, 1, CurrencyNumber},
    {"NTOM", 1, 1, NumberCurrency},
    {"OEMTOANSI", 1, 1, Unchanged},
    {"STR", 1, 3, NumberText},
    {"STRCONV", 2, 4, Convert},
    {"TRANSFORM", 1, 2, Transformed, Builtin::kTakesNull},
    {"VAL", 1, 1, TextNumber},
};

}  // namespace

std::span<const Builtin> ConversionFunctions() {
  return kFunctions;
}

}  // namespace norvex
