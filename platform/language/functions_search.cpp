// Searching and replacing in texts, and their words and lines.
#include <algorithm>

#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

// Backs the built-ins listed in the table at the end, which search, replace and split texts.
// Matches are found as byte offsets in UTF-8 text, but positions and lengths that callers give or
// receive are counted in characters, so functions convert at their edges. FindOccurrence and Found
// do the searching, and the position, line, replace and extract functions build on them. TakeWord
// and TakeLine cut pieces off the front of a view, and their callers loop until it is used up; the
// argument's own text stays unchanged.
constexpr size_t kNone = std::string_view::npos;

enum class Match { kFirst, kFirstInAnyCase, kLast };

// The byte offset of an occurrence, counted from 1, or kNone. Occurrences may overlap.
size_t FindOccurrence(std::string_view text, std::string_view part, int occurrence, Match match) {
  if (occurrence < 1) throw Error("occurrences are counted from 1");
  CheckSearchSize(text, part);
  // An empty part would match at every offset, so it counts as not found.
  if (part.empty()) return kNone;
  size_t at = kNone;
  // The search starts from kNone, the largest size_t: adding 1 wraps it to 0, the start, and
  // subtracting 1 leaves it beyond any text, so that rfind starts at the end.
  do {
    switch (match) {
      case Match::kFirst: at = text.find(part, at + 1); break;
      case Match::kFirstInAnyCase: at = FindIgnoringCase(text, part, at + 1); break;
      // A match at 0 has nothing before it, and 0 - 1 would wrap round to the end of the text.
      // With "aa" in "aaa" the matches are 1, then 0, then none.
      case Match::kLast: at = at == 0 ? kNone : text.rfind(part, at - 1); break;
    }
  } while (at != kNone && --occurrence > 0);
  return at;
}

// The first place from byte `from` on where `part` stands.
struct Found {
  // Must stay declared before `end`, whose initializer reads it.
  size_t begin;
  size_t end;

  // The end is measured by taking as many characters from the text as `part` has, not as many
  // bytes: when case is ignored, a letter and its other case can differ in UTF-8 length.
  Found(std::string_view text, std::string_view part, size_t from, bool ignoreCase)
      : begin(part.empty() ? kNone
              : ignoreCase ? FindIgnoringCase(text, part, from)
                           : text.find(part, from)),
        end(begin == kNone ? kNone : begin + Characters(text.substr(begin), 0, CharacterCount(part)).size()) {
  }
  explicit operator bool() const { return begin != kNone; }
};

// The characters before the match are counted and 1 added: "a" in "éa" is at byte 2, with one
// character before it, so the answer is 2. No match gives 0.
template <Match kMatch>
Value At(Runtime&, Arguments arguments) {
  const std::string_view text = arguments[1].AsText();
  const size_t at = FindOccurrence(text, arguments[0].AsText(), IntegerOr(arguments, 2, 1), kMatch);
  return Whole(at == kNone ? 0 : CharacterCount(text.substr(0, at)) + 1);
}

Value Occurs(Runtime&, Arguments arguments) {
  const std::string& part = arguments[0].AsText();
  const std::string& text = arguments[1].AsText();
  CheckSearchSize(text, part);
  int count = 0;
  // Moving on by one byte, not by the length of the part, counts overlapping matches: "aa" occurs
  // twice in "aaa".
  for (size_t at = 0; !part.empty() && (at = text.find(part, at)) != kNone; ++at) ++count;
  return count;
}

// The replacement in the letter case of what it replaces, when that is upper, lower or proper case.
std::string InCaseOf(std::string_view found, std::string_view replacement) {
  const auto proper = [](std::string_view word) {
    return ToUpper(Characters(word, 0, 1)) + ToLower(Characters(word, 1));
  };
  // Text without upper or lower case, such as "12", equals both its forms and would pass the next
  // test, so it has to be sorted out first.
  if (ToUpper(found) == ToLower(found)) return std::string(replacement);
  // Tested before proper case, so a single capital counts as upper: "A" replaced by "bc" gives
  // "BC".
  if (found == ToUpper(found)) return ToUpper(replacement);
  if (found == ToLower(found)) return ToLower(replacement);
  return found == proper(found) ? proper(replacement) : std::string(replacement);
}

Value Replace(Runtime&, Arguments arguments) {
  constexpr int kIgnoreCase = 1;
  constexpr int kKeepCase = 2;
  const std::string_view text = arguments[0].AsText();
  const std::string_view part = arguments[1].AsText();
  const std::string_view replacement = TextOr(arguments, 2);
  const int first = IntegerOr(arguments, 3, 1);
  int remaining = IntegerOr(arguments, 4, -1);
  // A negative number would have many bits set, so it is taken as no flags.
  const int flags = std::max(IntegerOr(arguments, 5, 0), 0);
  CheckSearchSize(text, part);
  std::string result;
  size_t done = 0;
  // `occurrence` counts the matches met, `remaining` the replacements still allowed; the default
  // of -1 only moves away from 0 and so sets no limit. With "aaaa", "a" to "b", first 2 and count
  // 2, the first match is copied, two are replaced and the rest is appended: "abba".
  for (int occurrence = 1; remaining != 0; ++occurrence) {
    const Found found(text, part, done, flags & kIgnoreCase);
    if (!found) break;
    const std::string_view old = text.substr(found.begin, found.end - found.begin);
    result += text.substr(done, found.begin - done);
    // The string from InCaseOf lives until the end of this statement, when its text has already
    // been copied. Keeping the view in a variable would leave it dangling.
    result += occurrence < first  ? old
              : flags & kKeepCase ? std::string_view(InCaseOf(old, replacement))
                                  : replacement;
    if (occurrence >= first) --remaining;
    done = found.end;
    // The size if nothing more were replaced, checked at each turn while the result grows.
    CheckTextSize(result.size() + text.size() - done);
  }
  return result.append(text.substr(done));
}

Value Extract(Runtime&, Arguments arguments) {
  constexpr int kIgnoreCase = 1;
  constexpr int kEndIsOptional = 2;
  constexpr int kWithDelimiters = 4;
  const std::string_view text = arguments[0].AsText();
  const std::string_view opening = arguments[1].AsText();
  const std::string_view closing = TextOr(arguments, 2);
  const int flags = IntegerOr(arguments, 4, 0);
  const Match match = flags & kIgnoreCase ? Match::kFirstInAnyCase : Match::kFirst;
  // Without an opening delimiter the extract starts at the beginning, and the occurrence is not
  // looked at.
  const size_t begin = opening.empty() ? 0 : FindOccurrence(text, opening, IntegerOr(arguments, 3, 1), match);
  if (begin == kNone) return "";
  const size_t inside = begin + Characters(text.substr(begin), 0, CharacterCount(opening)).size();
  CheckSearchSize(text, closing);
  const Found end(text, closing, inside, flags & kIgnoreCase);
  // An empty closing delimiter also gives no end, but then the rest of the text is wanted, with or
  // without the flag.
  if (!end && !closing.empty() && !(flags & kEndIsOptional)) return "";
  // Without an end both offsets are kNone, and substr then runs to the end of the text. In
  // "<b>x</b>" the inside starts at 3 and the end at 4, giving "x"; with delimiters the end is 8,
  // giving it all.
  return flags & kWithDelimiters ? text.substr(0, end.end).substr(begin)
                                 : text.substr(0, end.begin).substr(inside);
}

std::u32string Decoded(std::string_view text) {
  std::u32string characters;
  for (size_t offset = 0; offset < text.size();) characters += NextCharacter(text, offset);
  return characters;
}

Value TranslateCharacters(Runtime&, Arguments arguments) {
  const std::string& text = arguments[0].AsText();
  CheckSearchSize(text, arguments[1].AsText());
  const std::u32string from = Decoded(arguments[1].AsText());
  const std::u32string to = Decoded(arguments[2].AsText());
  std::string result;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t character = NextCharacter(text, offset);
    const size_t index = from.find(character);
    // The first of repeated characters in `from` decides. One with no counterpart in `to` is
    // dropped: "abc" from "ab" to "x" gives "xc".
    if (index == kNone || index < to.size()) AppendCharacter(result, index == kNone ? character : to[index]);
  }
  CheckTextSize(result.size());
  return result;
}

Value Like(Runtime&, Arguments arguments) {
  CheckSearchSize(arguments[0].AsText(), arguments[1].AsText());
  const std::u32string pattern = Decoded(arguments[0].AsText());
  const std::u32string text = Decoded(arguments[1].AsText());
  size_t inPattern = 0;
  size_t afterStar = kNone;
  // On a mismatch only the latest star is retried, taking one more character each time. For "*ab"
  // and "aab", the star first takes nothing, "b" fails against the second "a", and the retry from
  // there succeeds.
  for (size_t inText = 0, retry = 0; inText < text.size();) {
    const bool more = inPattern < pattern.size();
    if (more && pattern[inPattern] == '*') {
      afterStar = ++inPattern;
      retry = inText;
    } else if (more && (pattern[inPattern] == '?' || pattern[inPattern] == text[inText])) {
      ++inPattern;
      ++inText;
    } else if (afterStar != kNone) {
      inPattern = afterStar;
      inText = ++retry;
    } else {
      return false;
    }
  }
  // The text is used up, so only stars may be left: "a*" matches "a", but "a?" does not.
  return pattern.find_first_not_of('*', inPattern) == kNone;
}

// Takes the next word off the text; empty when there is none.
std::string_view TakeWord(std::string_view& text, std::string_view delimiters) {
  size_t begin = 0;
  size_t end = 0;
  // `end` is where the current character starts and `next` where it stops. Delimiters before the
  // word push `begin` along; the first one after it ends the loop and stays on the text for the
  // next call to skip. " ab c" gives "ab" and leaves " c".
  for (size_t next = 0; next < text.size(); end = next) {
    NextCharacter(text, next);
    if (delimiters.find(text.substr(end, next - end)) == kNone) continue;
    if (end > begin) break;
    begin = next;
  }
  const std::string_view word = text.substr(begin, end - begin);
  text.remove_prefix(end);
  return word;
}

Value WordCount(Runtime&, Arguments arguments) {
  std::string_view text = arguments[0].AsText();
  const std::string_view delimiters = TextOr(arguments, 1, kWhiteSpace);
  CheckSearchSize(text, delimiters);
  int count = 0;
  while (!TakeWord(text, delimiters).empty()) ++count;
  return count;
}

Value Word(Runtime&, Arguments arguments) {
  std::string_view text = arguments[0].AsText();
  const std::string_view delimiters = TextOr(arguments, 2, kWhiteSpace);
  CheckSearchSize(text, delimiters);
  size_t number = Count(arguments[1]);
  for (; number > 1 && !text.empty(); --number) TakeWord(text, delimiters);
  // A number other than 1 here means that it was 0 or that the words ran out first.
  return number == 1 ? TakeWord(text, delimiters) : "";
}

// Takes the next line off the text, wrapped at a blank to SET MEMOWIDTH.
std::string_view TakeLine(std::string_view& text, Runtime& runtime) {
  const auto width = static_cast<size_t>(std::clamp(runtime.GetSettings().memoWidth, 8, 8192));
  // One character more than the width shows whether the line is too long, without looking through
  // the whole text.
  const std::string_view reach = Characters(text, 0, width + 1);
  std::string_view line = reach.substr(0, reach.find_first_of("\r\n"));
  const bool wraps = CharacterCount(line) > width;
  if (wraps)
    line = line.find(' ') == kNone ? Characters(line, 0, width) : line.substr(0, line.rfind(' ') + 1);
  text.remove_prefix(line.size());
  // CR, LF and CR LF each count as one break. One that directly follows a wrap goes too, so it
  // makes no empty line. Some text is taken at every call that has any, which the callers' loops
  // need to end.
  if (text.starts_with('\r')) text.remove_prefix(1);
  if (text.starts_with('\n')) text.remove_prefix(1);
  return TrimRight(line);
}

Value LineCount(Runtime& runtime, Arguments arguments) {
  int count = 0;
  // A break at the very end adds no line: "a" with a line break after it has one.
  for (std::string_view text = arguments[0].AsText(); !text.empty(); ++count) TakeLine(text, runtime);
  return count;
}

// Leaves in _MLINE where the next line begins, for use as the third argument.
Value Line(Runtime& runtime, Arguments arguments) {
  const std::string_view whole = arguments[0].AsText();
  std::string_view text = Characters(whole, arguments.size() > 2 ? Count(arguments[2]) : 0);
  size_t number = Count(arguments[1]);
  for (; number > 1 && !text.empty(); --number) TakeLine(text, runtime);
  const std::string_view line = number == 1 ? TakeLine(text, runtime) : "";
  if (Value* offset = runtime.FindVariable("_MLINE"))
    *offset = Whole(CharacterCount(whole.substr(0, whole.size() - text.size())));
  return line;
}

template <Match kMatch>
Value AtLine(Runtime& runtime, Arguments arguments) {
  std::string_view text = arguments[1].AsText();
  const size_t at = FindOccurrence(text, arguments[0].AsText(), 1, kMatch);
  if (at == kNone) return 0;
  int number = 0;
  // `rest` is the size from the match to the end. Lines are taken until less than that is left, so
  // the last one taken holds the start of the match. It is at least 1, so the loop ends with the
  // text at the latest.
  for (const size_t rest = text.size() - at; text.size() >= rest; ++number) TakeLine(text, runtime);
  return number;
}

// Each row gives the name, the fewest and most arguments, and the function. Functions read
// required arguments without checking how many there are, so the lower number must cover them.
// MatchesSkeleton looks up LIKE by its name here.
constexpr Builtin kFunctions[] = {
    {"AT", 2, 3, At<Match::kFirst>},
    {"AT_C", 2, 3, At<Match::kFirst>},
    {"ATC", 2, 3, At<Match::kFirstInAnyCase>},
    {"ATCC", 2, 3, At<Match::kFirstInAnyCase>},
    {"ATCLINE", 2, 2, AtLine<Match::kFirstInAnyCase>},
    {"ATLINE", 2, 2, AtLine<Match::kFirst>},
    {"CHRTRAN", 3, 3, TranslateCharacters},
    {"CHRTRANC", 3, 3, TranslateCharacters},
    {"GETWORDCOUNT", 1, 2, WordCount},
    {"GETWORDNUM", 2, 3, Word},
    {"LIKE", 2, 2, Like},
    {"LIKEC", 2, 2, Like},
    {"MEMLINES", 1, 1, LineCount},
    {"MLINE", 2, 3, Line},
    {"OCCURS", 2, 2, Occurs},
    {"RAT", 2, 3, At<Match::kLast>},
    {"RATC", 2, 3, At<Match::kLast>},
    {"RATLINE", 2, 2, AtLine<Match::kLast>},
    {"STREXTRACT", 2, 5, Extract},
    {"STRTRAN", 2, 6, Replace},
};

}  // namespace

std::span<const Builtin> SearchFunctions() {
  return kFunctions;
}

}  // namespace norvex
