/*
 * Implements the language's array functions. They receive their arguments unevaluated, so that the
 * first can be taken as a variable and not as a value. Apart from ALINES, which makes its own
 * array, they start with an ArrayCall that evaluates the other arguments, finds the array and
 * reads options by their place. Elements lie in one run, row after row; positions count from 1 for
 * the caller and from 0 inside. The table at the end ties each name to its function.
 */
#include <algorithm>
#include <numeric>

#include "platform/language/forms.h"
#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

// A call whose first argument is an array. The others are evaluated first, as they might resize it.
class ArrayCall {
 public:
  ArrayCall(Runtime& runtime, const Nodes& arguments)
      : values_(EvaluateAll(runtime, std::span(arguments).subspan(1))),
        array_(arguments[0]->FindVariable(runtime)) {
    if (!array_ || !array_->IsArray()) throw Error("an array is expected");
  }

  Variable* operator->() const { return array_.get(); }
  std::span<const Value> Values() const { return values_; }

  // An optional argument after the array; -1 also asks for the default.
  int64_t Option(size_t index, int64_t standard) const {
    // Index 0 is the argument right after the array. Any negative number gives the default, but 0
    // comes back as 0, so callers for whom 0 means "not given" must test for it.
    const int64_t given = index < values_.size() ? WholePart(values_[index]) : -1;
    return given < 0 ? standard : given;
  }

  // The offset of a position from 1 among `count`.
  int64_t Offset(size_t index, int64_t count) const {
    // A missing position means the first. With a `count` of 0 even that is outside and throws.
    const int64_t position = Option(index, 1);
    if (position < 1 || position > count) throw Error("the subscript is outside the array");
    return position - 1;
  }

  int64_t Size() const { return std::ssize(array_->Elements()); }

 private:
  // Declared before array_ because members are initialised in order of declaration, and the lookup
  // of the array must come after these evaluations.
  std::vector<Value> values_;
  VariablePtr array_;
};

Value Alen(Runtime& runtime, const Nodes& arguments) {
  const ArrayCall array(runtime, arguments);
  const int64_t attribute = array.Option(0, 0);
  return Whole(attribute == 1 ? array->Rows() : attribute == 2 ? array->Columns() : array.Size());
}

Value Aelement(Runtime& runtime, const Nodes& arguments) {
  const ArrayCall array(runtime, arguments);
  return Whole(static_cast<int64_t>(array->Locate(array.Values())) + 1);
}

Value Asubscript(Runtime& runtime, const Nodes& arguments) {
  const ArrayCall array(runtime, arguments);
  const int64_t offset = array.Offset(0, array.Size());
  // With rows of 3, element 5 has offset 4: its row is 4 / 3 + 1 = 2 and its column 4 % 3 + 1 = 2.
  return Whole((array.Option(1, 1) == 1 ? offset / array->RowLength() : offset % array->RowLength()) + 1);
}

Value Folded(const Value& value, bool ignoreCase) {
  return ignoreCase && value.IsText() ? Value(ToUpper(value.AsText())) : value;
}

// ASCAN(array, value [, start [, count [, column [, flags]]]])
Value Ascan(Runtime& runtime, const Nodes& arguments) {
  enum Flags { kIgnoreCase = 1, kExact = 2, kOwnExactness = 4, kGiveRow = 8 };
  const ArrayCall array(runtime, arguments);
  const int64_t flags = array.Option(4, 0);
  const bool byColumn = array.Option(3, 0) > 0;
  // With a column given, start and count are in rows, and the search steps from row to row. In 4
  // rows of 3, column 2 visits offsets 1, 4, 7 and 10. A match at 7 is reported as element 8, or
  // as row 3 with kGiveRow.
  const int64_t stride = byColumn ? array->RowLength() : 1;
  const int64_t column = byColumn ? array.Offset(3, stride) : 0;
  const int64_t first = array.Offset(1, array.Size() / stride);
  const int64_t end = std::min(array.Size() / stride, first + array.Option(2, array.Size()));
  TextMatch match = CurrentMatch(runtime);
  // kExact counts only together with kOwnExactness; without that the runtime's current setting
  // decides.
  if (flags & kOwnExactness) match = flags & kExact ? TextMatch::kPadded : TextMatch::kPrefix;
  const Value wanted = Folded(array.Values()[0], flags & kIgnoreCase);
  for (int64_t offset = first * stride + column; offset < end * stride; offset += stride) {
    const Value element = Folded(array->Elements()[offset], flags & kIgnoreCase);
    // Elements of another type are passed over before any comparison, though numeric types may
    // mix. A null is found by its type alone.
    const bool comparable =
        element.GetType() == wanted.GetType() || (element.IsNumeric() && wanted.IsNumeric());
    if (comparable && (wanted.IsNull() || Holds(Test(Comparison::kEqual, element, wanted, match)))) {
      return Whole((flags & kGiveRow ? offset / array->RowLength() : offset) + 1);
    }
  }
  return 0;
}

// ASORT(array [, start [, rows [, descending [, ignore case]]]]) sorts by the column of the starting element.
Value Asort(Runtime& runtime, const Nodes& arguments) {
  const ArrayCall array(runtime, arguments);
  const int64_t width = array->RowLength();
  const int64_t start = array.Offset(0, array.Size());
  const int64_t available = array->Rows() - start / width;
  const int64_t wanted = array.Option(1, 0);
  const int sign = array.Option(2, 0) == 0 ? 1 : -1;
  const bool ignoreCase = array.Option(3, 0) == 1;
  // Starts at the beginning of the row that holds the starting element, so whole rows move and
  // earlier ones stay. With rows of 3 and start 5, the offset is 4, the part begins at 3 and the
  // key is the column at 4 % 3 = 1.
  const auto elements = array->Elements().subspan(start - start % width);
  // A count of 0, a negative one or none sorts all rows to the end; a larger one is cut to those
  // available.
  std::vector<int64_t> rows(wanted > 0 ? std::min(wanted, available) : available);
  std::iota(rows.begin(), rows.end(), 0);
  const auto key = [&](int64_t row) { return Folded(elements[row * width + start % width], ignoreCase); };
  // Sorts row numbers and leaves the elements alone for now. The sign is applied inside the
  // comparison, so equal rows keep their order in a descending sort too.
  std::ranges::stable_sort(
      rows, [&](int64_t a, int64_t b) { return sign * Compare(key(a), key(b), TextMatch::kPadded) < 0; });
  // The rows are gathered apart first, since moving them straight into place would overwrite rows
  // still to be moved.
  std::vector<Value> sorted;
  for (const int64_t row : rows)
    std::ranges::move(elements.subspan(row * width, width), std::back_inserter(sorted));
  std::ranges::move(sorted, elements.begin());
  return 1;
}

// AINS and ADEL move the later elements, rows or (with a 2) columns. The array keeps its size.
template <bool kInsert>
Value ShiftElements(Runtime& runtime, const Nodes& arguments) {
  const ArrayCall array(runtime, arguments);
  const auto shift = [](std::span<Value> part, int64_t by) {
    // Blanks what drops out, then rotates it into the gap. Inserting at 2 in A B C D blanks D and
    // gives A, blank, B, C; deleting at 2 blanks B and gives A, C, D, blank.
    std::ranges::fill(kInsert ? part.last(by) : part.first(by), Value());
    std::rotate(part.begin(), kInsert ? part.end() - by : part.begin() + by, part.end());
  };
  const int64_t width = array->RowLength();
  if (array.Option(1, 1) == 2) {
    const int64_t column = array.Offset(0, width);
    for (int64_t row = 0; row < array->Rows(); ++row)
      shift(array->Elements().subspan(row * width + column, width - column), 1);
  } else {
    // A shift of the whole run by one row's width moves complete rows and keeps the columns in
    // line.
    shift(array->Elements().subspan(array.Offset(0, array->Rows()) * width), width);
  }
  return 1;
}

// ACOPY(source, target [, start [, count [, start in the target]]])
Value Acopy(Runtime& runtime, const Nodes& arguments) {
  Nodes others = arguments;
  // Without the target, the start, count and target start become options 0, 1 and 2 of the
  // source's call. The target itself is reached by MakeVariable below and not evaluated as a
  // value.
  others.erase(others.begin() + 1);
  const ArrayCall source(runtime, others);
  const VariablePtr target = arguments[1]->MakeVariable(runtime);
  if (!target->IsArray()) target->Dimension(source->Rows(), source->Columns());
  const auto rest = source->Elements().subspan(source.Offset(0, source.Size()));
  // Copied aside first, so that source and target may be the same array with overlapping parts.
  // The count is cut to what is left: from 4 in 5 elements, a count of 3 copies 2.
  const std::vector copied(rest.begin(),
                           rest.begin() + std::min(std::ssize(rest), source.Option(1, source.Size())));
  const auto room = target->Elements().subspan(source.Offset(2, std::ssize(target->Elements())));
  if (copied.size() > room.size()) throw Error("ACOPY(): the target array is too small");
  std::ranges::copy(copied, room.begin());
  return Whole(std::ssize(copied));
}

// The length of the first of the separators that the text begins with; 0 when there is none.
size_t SeparatorLength(std::string_view text, std::span<const Value> separators, bool ignoreCase) {
  for (const Value& value : separators) {
    const std::string& separator = value.AsText();
    const bool found = ignoreCase ? StartsWithIgnoringCase(text, separator) : text.starts_with(separator);
    // An empty separator is passed over, since returning its length of 0 would hide later ones
    // that do fit.
    if (found && !separator.empty()) return separator.size();
  }
  return 0;
}

// ALINES(array, text [, flags] [, separators...])
Value Alines(Runtime& runtime, const Nodes& arguments) {
  enum Flags { kTrim = 1, kKeepLast = 2, kSkipEmpty = 4, kIgnoreCase = 8, kKeepSeparator = 16 };
  const std::vector<Value> values = EvaluateAll(runtime, std::span(arguments).subspan(1));
  // The second value is the flags unless it is text; then it is already the first separator.
  const bool hasFlags = values.size() > 1 && !values[1].IsText();
  const int64_t flags = !hasFlags ? 0 : values[1].IsLogical() ? values[1].AsLogical() : WholePart(values[1]);
  std::vector<Value> separators(values.begin() + (hasFlags ? 2 : 1), values.end());
  // "\r\n" must come first, as SeparatorLength takes the first that fits; after "\r" it would end
  // two lines.
  if (separators.empty()) separators = {"\r\n", "\r", "\n"};

  const VariablePtr array = arguments[0]->MakeVariable(runtime);
  array->Dimension(1);
  // Remains as the only element when kSkipEmpty drops every line and the count is 0.
  array->Set("");
  int64_t count = 0;
  const auto add = [&](std::string_view line) {
    if (flags & kTrim) line = Trim(line);
    if (line.empty() && flags & kSkipEmpty) return;
    array->Dimension(++count);
    array->Elements().back() = line;
  };
  std::string_view text = values[0].AsText();
  // `offset` runs through the line at the front of `text`. For "a,b" split at ",", it stops at 1,
  // adds "a", drops two characters and starts again from 0 in "b".
  for (size_t offset = 0; offset < text.size();) {
    if (const size_t length = SeparatorLength(text.substr(offset), separators, flags & kIgnoreCase)) {
      // Must come before the next statement, which sets `offset` back to 0 and cuts the line off.
      add(text.substr(0, offset + (flags & kKeepSeparator ? length : 0)));
      text.remove_prefix(std::min(std::exchange(offset, 0) + length, text.size()));
    } else {
      ++offset;
    }
  }
  // The rest after the last separator. "a," gives one line, or two with kKeepLast; a text with no
  // lines so far still offers its empty one to `add`.
  if (!text.empty() || count == 0 || flags & kKeepLast) add(text);
  return Whole(count);
}

// The numbers are the fewest and the most arguments, with the array counted. The functions rely on
// the fewest: Ascan reads its first value without checking that there is one.
constexpr Form kForms[] = {
    {"ALEN", 1, 2, Alen},
    {"AELEMENT", 2, 3, Aelement},
    {"ASUBSCRIPT", 3, 3, Asubscript},
    {"ASCAN", 2, 6, Ascan},
    {"ASORT", 1, 5, Asort},
    {"AINS", 2, 3, ShiftElements<true>},
    {"ADEL", 2, 3, ShiftElements<false>},
    {"ACOPY", 2, 5, Acopy},
    {"ALINES", 2, 26, Alines},
};

}  // namespace

std::span<const Form> ArrayForms() {
  return kForms;
}

}  // namespace norvex
