/*
 * Cuts source text into tokens one at a time, with a single token read ahead. ScanFrom skips
 * blanks and resets that token, and ScanToken picks a scanner by the first characters; the scanner
 * fills the token and returns its length in bytes, where 0 means that the text is something else.
 * The next scan starts at tokenEnd_. The methods that read raw text cut it from the source at the
 * coming token's offset and then scan again behind it, so the token already read ahead does not
 * matter. SplitList uses such a stream to find the commas of a list.
 */
#include "platform/language/lexer.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/language/operators.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr std::string_view kPairs[] = {"==", "<>", "!=", "<=", ">=", "=<", "=>", "**", "->", "::"};

// An offset beyond the end gives false, so callers can probe ahead without checking the length.
bool IsDigitAt(std::string_view text, size_t offset) {
  return offset < text.size() && text[offset] >= '0' && text[offset] <= '9';
}

size_t SkipDigits(std::string_view text, size_t offset) {
  while (IsDigitAt(text, offset)) ++offset;
  return offset;
}

bool StartsWithNumber(std::string_view text) {
  return IsDigitAt(text, text.starts_with('.') ? 1 : 0);
}

// "AND" of ".and.x"; empty when the text does not begin with a word between dots.
std::string DottedWord(std::string_view text) {
  // The text must begin with a dot. The word counts only if a second dot follows directly.
  const size_t length = NameLength(text.substr(1));
  return text.substr(length + 1).starts_with('.') ? ToUpper(text.substr(1, length)) : "";
}

bool IsLogicalOperator(std::string_view word) {
  return word == "AND" || word == "OR" || word == "NOT";
}

// An amount can have more digits than a number holds. Nothing unless it is plain digits with up to four
// decimals.
std::optional<Currency> ExactAmount(std::string_view text) {
  // The amount is counted in ten-thousandths, so the fraction is filled up to four digits and
  // joined to the whole part: "12.5" becomes "125000". An exponent stops from_chars early and too
  // many digits overflow it; both give nothing.
  constexpr size_t kDecimals = 4;
  const size_t point = std::min(text.find('.'), text.size());
  const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
  if (fraction.size() > kDecimals) return std::nullopt;
  const std::string digits = fmt::format("{}{:0<4}", text.substr(0, point), fraction);
  Currency amount;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount.units);
  return error == std::errc() && end == digits.data() + digits.size() ? std::optional(amount) : std::nullopt;
}

}  // namespace

size_t NameLength(std::string_view text) {
  size_t length = 0;
  while (length < text.size()) {
    size_t next = length;
    const char32_t character = NextCharacter(text, next);
    // A digit is accepted only after the first character. The length grows only by whole
    // characters, so a name never ends inside one of several bytes.
    if (character != '_' && !IsLetter(character) && !(length > 0 && IsDigitAt(text, length))) break;
    length = next;
  }
  return length;
}

TokenStream::TokenStream(std::string_view source) : source_(source) {
  ScanFrom(0);
}

Token TokenStream::Next() {
  Token taken = std::move(token_);
  ScanFrom(tokenEnd_);
  return taken;
}

bool TokenStream::Accept(std::string_view text) {
  if (!Is(text)) return false;
  Next();
  return true;
}

void TokenStream::Expect(std::string_view text) {
  if (!Accept(text)) Fail(fmt::format("\"{}\"", text));
}

// Takes the first word and calls itself for the rest. If a later word is missing, each level scans
// again from its own start, so the stream ends up where it was before the first word.
bool TokenStream::AcceptKeyword(std::string_view keywords) {
  const size_t blank = keywords.find(' ');
  if (!Abbreviates(token_.text, keywords.substr(0, blank))) return false;
  const size_t start = Offset();
  Next();
  if (blank == std::string_view::npos || AcceptKeyword(keywords.substr(blank + 1))) return true;
  ScanFrom(start);
  return false;
}

void TokenStream::ExpectKeyword(std::string_view keywords) {
  if (!AcceptKeyword(keywords)) Fail(keywords);
}

std::string TokenStream::ExpectName() {
  if (!AtName()) Fail("a name");
  return Next().text;
}

void TokenStream::ExpectEnd() const {
  if (!AtEnd()) Fail("nothing more");
}

std::string_view TokenStream::ReadEnclosed(char closer) {
  // The coming token must be the opening character, one byte long. The nearest closer ends the
  // text, as nesting is not counted: "[a[b]c]" gives "a[b".
  const size_t first = Offset() + 1;
  const size_t end = source_.find(closer, first);
  if (end == std::string_view::npos) Fail(fmt::format("a closing {}", closer));
  ScanFrom(end + 1);
  return source_.substr(first, end - first);
}

std::string_view TokenStream::ReadWord(std::string_view ends) {
  // Tokens play no part here, so a path such as "data/a-1.dbf" comes out whole. Without any of the
  // ends, the word reaches to the end of the source.
  const std::string_view rest = source_.substr(Offset());
  const std::string_view word = rest.substr(0, rest.find_first_of(ends));
  if (word.empty()) Fail("a name");
  ScanFrom(Offset() + word.size());
  return word;
}

std::string_view TokenStream::ReadRest() {
  const size_t first = Offset();
  ScanFrom(source_.size());
  return TextFrom(first);
}

std::string_view TokenStream::TextFrom(size_t offset) const {
  // The coming token's offset lies behind the blanks that follow the last token taken, hence the
  // trimming.
  return TrimRight(source_.substr(offset, Offset() - offset), kWhiteSpace);
}

void TokenStream::Fail(std::string_view expected) const {
  if (AtEnd()) throw Error("syntax error at the end: {} is expected", expected);
  throw Error("syntax error at \"{}\": {} is expected", Characters(source_.substr(Offset()), 0, 20),
              expected);
}

void TokenStream::ScanFrom(size_t offset) {
  // A semicolon continues a line, also in an expression that was typed over several.
  token_ = {.offset = std::min(source_.find_first_not_of(" \t\r\n;", offset), source_.size())};
  const std::string_view rest = source_.substr(token_.offset);
  // With nothing left, the token keeps the kind kEnd from the reset, so further calls of Next stay
  // at the end.
  tokenEnd_ = token_.offset + (rest.empty() ? 0 : ScanToken(rest));
}

size_t TokenStream::ScanToken(std::string_view rest) {
  if (const size_t length = NameLength(rest)) {
    token_.kind = Token::kName;
    token_.text = ToUpper(rest.substr(0, length));
    return length;
  }
  // This must come before the numbers, which would take the 0 and leave the rest as a name.
  if (rest.starts_with("0h") || rest.starts_with("0H")) return ScanBinary(rest);
  if (const size_t length = StartsWithNumber(rest) ? ScanNumber(rest) : 0) return length;
  if (const size_t length = rest[0] == '$' ? ScanCurrency(rest) : 0) return length;
  if (const size_t length = rest[0] == '.' ? ScanDottedWord(rest) : 0) return length;
  if (rest[0] == '"' || rest[0] == '\'') {
    // A quote of the same kind always ends the literal; doubling it does not escape it. Without a
    // closing quote, the quote itself becomes a symbol below.
    const size_t end = rest.find(rest[0], 1);
    if (end != std::string_view::npos) return SetLiteral(rest.substr(1, end - 1), end + 1);
  }
  const bool pair = std::ranges::find(kPairs, rest.substr(0, 2)) != std::end(kPairs);
  token_.kind = Token::kSymbol;
  token_.text = rest.substr(0, pair ? 2 : 1);
  return token_.text.size();
}

size_t TokenStream::ScanDottedWord(std::string_view rest) {
  const std::string word = DottedWord(rest);
  const size_t length = word.size() + 2;
  if (IsLogicalOperator(word)) {
    token_.kind = Token::kName;
    token_.text = word;
    return length;
  }
  const bool truth = word == "T" || word == "Y";
  if (!truth && word != "F" && word != "N" && word != "NULL") return 0;
  // In "m.t.name" the letter is a name.
  const size_t following = NameLength(rest.substr(length));
  // An operator may follow directly, as in ".t.and x", where the literal stands. In "m.t.and.x"
  // another dot comes after it, so the next check treats the letter as a name again.
  if (following > 0 && !IsLogicalOperator(ToUpper(rest.substr(length, following)))) return 0;
  if (following > 0 && rest.substr(length + following).starts_with('.')) return 0;
  return SetLiteral(word == "NULL" ? Value(Null{}) : Value(truth), length);
}

size_t TokenStream::ScanNumber(std::string_view rest) {
  const char* const first = rest.data();
  if (StartsWithIgnoringCase(rest, "0x")) {
    uint64_t whole = 0;
    const auto [end, error] = std::from_chars(first + 2, first + rest.size(), whole, 16);
    // Without a hexadecimal digit after the prefix this fails, and the code below reads just the
    // 0.
    if (error == std::errc()) return SetLiteral(Number{static_cast<double>(whole)}, end - first);
  }
  size_t length = SkipDigits(rest, 0);
  size_t decimals = 0;
  // The point belongs to the number unless it opens an operator: "1.and.x" starts with the number
  // 1. For "12.50", `length` goes from 2 to 5 and `decimals` becomes 2.
  if (rest.substr(length).starts_with('.') && !IsLogicalOperator(DottedWord(rest.substr(length)))) {
    decimals = SkipDigits(rest, length + 1) - length - 1;
    length += decimals + 1;
  }
  if (StartsWithIgnoringCase(rest.substr(length), "e")) {
    const std::string_view sign = rest.substr(length + 1, 1);
    const size_t digits = length + (sign == "+" || sign == "-" ? 2 : 1);
    // An "e" without digits after it is left for the next token. A negative exponent adds
    // decimals: "1.5e-3" has 1 + 3 = 4. A positive one leaves their number unchanged.
    if (IsDigitAt(rest, digits)) {
      length = SkipDigits(rest, digits);
      size_t exponent = 0;
      if (sign == "-") std::from_chars(first + digits, first + length, exponent);
      decimals += exponent;
    }
  }
  double number = 0;
  if (std::from_chars(first, first + length, number).ec != std::errc()) return 0;
  return SetLiteral(Number{number, static_cast<int>(std::min<size_t>(decimals, kMaxDecimals))}, length);
}

// Two hexadecimal digits make a byte, and the first pair that is not complete ends the literal:
// "0h414" holds one byte and leaves the last 4 unread. A bare "0h" is an empty binary value.
size_t TokenStream::ScanBinary(std::string_view rest) {
  Binary binary;
  size_t length = 2;
  for (uint8_t byte = 0; length + 2 <= rest.size(); length += 2) {
    const char* const pair = rest.data() + length;
    if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) break;
    binary.bytes += static_cast<char>(byte);
  }
  return SetLiteral(std::move(binary), length);
}

size_t TokenStream::ScanCurrency(std::string_view rest) {
  const size_t prefix = rest.starts_with("$-") ? 2 : 1;
  const size_t length = StartsWithNumber(rest.substr(prefix)) ? ScanNumber(rest.substr(prefix)) : 0;
  if (length == 0) return 0;
  // ScanNumber has measured the amount and left it in token_.value as a double. That is used only
  // when the digits cannot be taken exactly, as for "$1e3", and is then replaced by the result.
  const std::optional<Currency> exact = ExactAmount(rest.substr(prefix, length));
  const Value amount =
      exact ? *exact : Calculate(Operator::kMultiply, Currency{Currency::kScale}, token_.value, 0);
  return SetLiteral(prefix == 2 ? Negate(amount) : amount, prefix + length);
}

size_t TokenStream::SetLiteral(Value value, size_t length) {
  token_.kind = Token::kLiteral;
  token_.value = std::move(value);
  return length;
}

// The items are views into `text`, which must outlive them. "a, f(b, c)" gives "a" and "f(b, c)".
// Empty text gives one empty item, and a comma at the end adds another.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> items;
  TokenStream tokens(text);
  do {
    const size_t start = tokens.Offset();
    // Quoted commas and brackets do no harm, as a literal token has no text for Is to match.
    for (int depth = 0; !tokens.AtEnd() && (depth > 0 || !tokens.Is(",")); tokens.Next()) {
      if (tokens.Is("(") || tokens.Is("[") || tokens.Is("{")) ++depth;
      if (tokens.Is(")") || tokens.Is("]") || tokens.Is("}")) --depth;
    }
    // The item is cut before the comma is accepted, because TextFrom reaches up to the coming
    // token.
    items.push_back(tokens.TextFrom(start));
  } while (tokens.Accept(","));
  return items;
}

}  // namespace norvex
