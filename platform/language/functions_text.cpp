// Cutting, padding and changing the case of texts. Lengths and positions count characters, so the double-byte
// forms are the plain ones under another name.
#include <algorithm>

#include "platform/language/format.h"
#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr size_t kAll = std::string_view::npos;

// The values are bits so that Trimmed can test each side with &. TakeOff and TrimSide take a
// single side.
enum Side { kLeft = 1, kRight = 2, kBoth = kLeft | kRight };

Value Length(Runtime&, Arguments arguments) {
  const Value& value = arguments[0];
  return Whole(value.Is(Value::Type::kBinary) ? value.AsBinary().bytes.size()
                                              : CharacterCount(value.AsText()));
}

// `first` counts from 0, in bytes for a binary value and in characters otherwise. A start beyond
// the bytes is moved to their end, because substr would throw; a count that is too large stops at
// the end.
Value Slice(const Value& value, size_t first, size_t count) {
  if (!value.Is(Value::Type::kBinary)) return Characters(value.AsText(), first, count);
  const std::string& bytes = value.AsBinary().bytes;
  return Binary{bytes.substr(std::min(first, bytes.size()), count)};
}

Value Left(Runtime&, Arguments arguments) {
  return Slice(arguments[0], 0, Count(arguments[1]));
}

Value Right(Runtime& runtime, Arguments arguments) {
  const size_t length = Count(Length(runtime, arguments));
  // For "abcde" and 2 the slice starts at 5 - 2 = 3. The minimum keeps the unsigned difference
  // from wrapping when more is asked for than there is.
  return Slice(arguments[0], length - std::min(length, Count(arguments[1])), kAll);
}

Value Substring(Runtime&, Arguments arguments) {
  const size_t position = Count(arguments[1]);
  // Positions start at 1, so 0 would wrap in the subtraction below; it gives an empty value
  // instead.
  if (position == 0) return Slice(arguments[0], 0, 0);
  return Slice(arguments[0], position - 1, arguments.size() > 2 ? Count(arguments[2]) : kAll);
}

Value Stuff(Runtime&, Arguments arguments) {
  std::string& text = arguments[0].AsText();
  const size_t first = std::max<size_t>(Count(arguments[1]), 1) - 1;
  CheckTextSize(text.size() + arguments[3].AsText().size());
  // replace works in bytes, so the sizes of the two character ranges serve as byte offset and
  // length. With "abcdef", 2, 3 and "X", `first` is 1, "bcd" goes and "aXef" remains.
  text.replace(Characters(text, 0, first).size(), Characters(text, first, Count(arguments[2])).size(),
               arguments[3].AsText());
  return std::move(arguments[0]);
}

// Whether `part` stood at that end of the text and was taken off.
bool TakeOff(std::string_view& text, Side side, std::string_view part, bool ignoreCase) {
  // An empty part would fit without shortening the text, and the loop in TrimSide would never end.
  if (part.empty() || part.size() > text.size()) return false;
  const std::string_view end = text.substr(side == kLeft ? 0 : text.size() - part.size(), part.size());
  if (ignoreCase ? !EqualsIgnoringCase(end, part) : end != part) return false;
  text = text.substr(side == kLeft ? part.size() : 0, text.size() - part.size());
  return true;
}

// The options are a flag that 1 sets to ignore case, which may be left out, and the texts to take off.
std::string_view TrimSide(std::string_view text, Side side, Arguments options) {
  const bool hasFlag = !options.empty() && !options[0].IsText();
  const bool ignoreCase = hasFlag && Integer(options[0]) == 1;
  const Arguments parts = options.subspan(hasFlag ? 1 : 0);
  if (parts.empty()) return side == kLeft ? TrimLeft(text) : TrimRight(text);
  for (const Value& part : parts) CheckSearchSize(text, part.AsText());
  // Each pass takes off one part, the first in the list that fits, and starts over with the
  // shorter text. With the parts "x" and "y", the left of "xyxa" shrinks to "yxa", "xa" and "a".
  while (std::ranges::any_of(
      parts, [&](const Value& part) { return TakeOff(text, side, part.AsText(), ignoreCase); })) {
  }
  return text;
}

template <Side kSides>
Value Trimmed(Runtime&, Arguments arguments) {
  std::string& text = arguments[0].AsText();
  // TrimSide returns a view into `text`, so only its size is used, before the text changes. Of "
  // ab " the right side leaves 4 bytes, and the left side then erases 4 - 2 = 2.
  if (kSides & kRight) text.resize(TrimSide(text, kRight, arguments.subspan(1)).size());
  if (kSides & kLeft) text.erase(0, text.size() - TrimSide(text, kLeft, arguments.subspan(1)).size());
  return std::move(arguments[0]);
}

std::string Repeated(std::string_view text, size_t count) {
  CheckTextSize(text.size() * count);
  if (text.size() == 1) return std::string(count, text[0]);
  std::string result;
  while (result.size() < text.size() * count) result += text;
  return result;
}

template <Side kSides>
Value Padded(Runtime& runtime, Arguments arguments) {
  const Value& value = arguments[0];
  const std::string whole = value.IsNumeric() ? DefaultText(value, runtime.GetSettings())
                                              : Transform(value, {}, runtime.GetSettings());
  const size_t width = Count(arguments[1]);
  // A text that is too long keeps its first characters whichever side is padded, so `missing`
  // cannot wrap below zero.
  const std::string_view text = Characters(whole, 0, width);
  const std::string_view fill = TextOr(arguments, 2).empty() ? " " : Characters(TextOr(arguments, 2), 0, 1);
  const size_t missing = width - CharacterCount(text);
  CheckTextSize(text.size() + missing * fill.size());
  // An odd remainder goes to the right: "abc" centred in 6 has 3 missing, 1 before and 2 after.
  const size_t before = kSides == kLeft ? missing : kSides == kBoth ? missing / 2 : 0;
  return Repeated(fill, before).append(text) + Repeated(fill, missing - before);
}

Value Replicate(Runtime&, Arguments arguments) {
  return Repeated(arguments[0].AsText(), Count(arguments[1]));
}

Value Space(Runtime&, Arguments arguments) {
  return Repeated(" ", Count(arguments[0]));
}

Value Upper(Runtime&, Arguments arguments) {
  return ToUpper(arguments[0].AsText());
}

Value Lower(Runtime&, Arguments arguments) {
  return ToLower(arguments[0].AsText());
}

// A character begins a word when the one before it is a blank or a control character; the initial
// blank does this for the first. Punctuation does not count, so "o'neil-smith" becomes
// "O'neil-smith".
Value Proper(Runtime&, Arguments arguments) {
  const std::string& text = arguments[0].AsText();
  std::string result;
  char32_t character = ' ';
  for (size_t offset = 0; offset < text.size();) {
    const bool startsWord = character <= ' ';
    character = NextCharacter(text, offset);
    AppendCharacter(result, startsWord ? ToUpper(character) : ToLower(character));
  }
  return result;
}

bool IsDigit(char32_t character) {
  return character >= '0' && character <= '9';
}

bool IsUpper(char32_t character) {
  return ToLower(character) != character;
}

// ß counts as lower case even where ToUpper gives it back unchanged.
bool IsLower(char32_t character) {
  return IsLetter(character) && (ToUpper(character) != character || character == U'ß');
}

template <bool (*kTest)(char32_t)>
Value FirstCharacter(Runtime&, Arguments arguments) {
  size_t offset = 0;
  return !arguments[0].AsText().empty() && kTest(NextCharacter(arguments[0].AsText(), offset));
}

// Keeps the first letter and adds the group digits of later ones, leaving out group 0 and a group
// equal to that of the letter just before. "Robert" gives R, then 1 for b, 6 for r and 3 for t:
// "R163". Short codes are filled up with zeros, so an empty word gives "0000".
std::string SoundCode(std::string_view word) {
  constexpr std::string_view kGroups = "01230120022455012623010202";
  std::string code;
  char last = 0;
  for (const char letter : ToUpper(TrimLeft(word))) {
    // The first character that is no plain letter ends the word, so "O'Brien" is coded as "O000".
    if (letter < 'A' || letter > 'Z' || code.size() == 4) break;
    const char group = kGroups[letter - 'A'];
    if (code.empty() || (group != '0' && group != last)) code += code.empty() ? letter : group;
    last = group;
  }
  code.resize(4, '0');
  return code;
}

Value Soundex(Runtime&, Arguments arguments) {
  return SoundCode(arguments[0].AsText());
}

// Counts the positions at which the two codes agree, from 0 to 4. Both codes have four characters,
// so one index serves for both, and filling zeros count as alike.
Value Difference(Runtime&, Arguments arguments) {
  const std::string first = SoundCode(arguments[0].AsText());
  const std::string second = SoundCode(arguments[1].AsText());
  int alike = 0;
  for (size_t i = 0; i < first.size(); ++i) alike += first[i] == second[i] ? 1 : 0;
  return alike;
}

// Each entry holds a name, the least and the greatest number of arguments, and the function. The
// functions index their required arguments without looking at the size, so the least number must
// cover them.
constexpr Builtin kFunctions[] = {
    {"ALLTRIM", 1, kManyArguments, Trimmed<kBoth>},
    {"DIFFERENCE", 2, 2, Difference},
    {"ISALPHA", 1, 1, FirstCharacter<IsLetter>},
    {"ISDIGIT", 1, 1, FirstCharacter<IsDigit>},
    {"ISLEADBYTE", 1, 1, Always<false>},
    {"ISLOWER", 1, 1, FirstCharacter<IsLower>},
    {"ISUPPER", 1, 1, FirstCharacter<IsUpper>},
    {"LEFT", 2, 2, Left},
    {"LEFTC", 2, 2, Left},
    {"LEN", 1, 1, Length},
    {"LENC", 1, 1, Length},
    {"LOWER", 1, 1, Lower},
    {"LTRIM", 1, kManyArguments, Trimmed<kLeft>},
    {"PADC", 2, 3, Padded<kBoth>},
    {"PADL", 2, 3, Padded<kLeft>},
    {"PADR", 2, 3, Padded<kRight>},
    {"PROPER", 1, 1, Proper},
    {"REPLICATE", 2, 2, Replicate},
    {"RIGHT", 2, 2, Right},
    {"RIGHTC", 2, 2, Right},
    {"RTRIM", 1, kManyArguments, Trimmed<kRight>},
    {"SOUNDEX", 1, 1, Soundex},
    {"SPACE", 1, 1, Space},
    {"STUFF", 4, 4, Stuff},
    {"STUFFC", 4, 4, Stuff},
    {"SUBSTR", 2, 3, Substring},
    {"SUBSTRC", 2, 3, Substring},
    {"TRIM", 1, kManyArguments, Trimmed<kRight>},
    {"UPPER", 1, 1, Upper},
};

}  // namespace

std::span<const Builtin> TextFunctions() {
  return kFunctions;
}

}  // namespace norvex
