// The state of the open tables. Most take a work area, by number or alias, as their last argument.
#include <algorithm>
#include <functional>

#include "platform/files/paths.h"
#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

// Answers questions about the tables open in the current data session: their state, fields, index
// tags and key searches. Most functions first turn an argument into a work area, through FindArea
// where an unknown alias is acceptable, AreaIn where it is an error, or OpenAreaIn where a table
// must be open. Ask and TagProperty are templates that make one built-in from each member or
// function they are given. The searches by key go through SeekIn, which can move the record
// pointer; IndexSeek and KeyMatch put it back where needed.
constexpr int kHighestArea = 32767;

// The work area that argument `index` names, else the selected one. Null when it holds no table.
WorkArea* FindArea(Runtime& runtime, Arguments arguments, size_t index) {
  const DataSession& session = runtime.Session();
  // A missing argument and the number 0 both mean the selected area.
  if (index >= arguments.size()) return session.Selected();
  if (arguments[index].IsText()) return session.Find(Trim(arguments[index].AsText()));
  const int number = Integer(arguments[index]);
  return number == 0 ? session.Selected() : session.Find(number);
}

// Likewise, but an unknown alias is an error.
WorkArea* AreaIn(Runtime& runtime, Arguments arguments, size_t index) {
  WorkArea* area = FindArea(runtime, arguments, index);
  // Only a text can fail here: the number of an area without a table gives null, which callers
  // answer with an empty value.
  if (area || index >= arguments.size() || !arguments[index].IsText()) return area;
  if (IsBlank(arguments[index].AsText())) return runtime.Session().Selected();
  throw Error("no alias {}", ToUpper(arguments[index].AsText()));
}

// For functions that have no sensible answer without a table; the reference is never null.
WorkArea& OpenAreaIn(Runtime& runtime, Arguments arguments, size_t index) {
  WorkArea* area = AreaIn(runtime, arguments, index);
  if (!area) throw Error("no table is open");
  return *area;
}

// What `kAsk` says of the work area; false, 0 or empty when that holds no table.
template <auto kAsk>
Value Ask(Runtime& runtime, Arguments arguments) {
  WorkArea* area = AreaIn(runtime, arguments, 0);
  using Answer = std::decay_t<std::invoke_result_t<decltype(kAsk), WorkArea&>>;
  // std::invoke lets kAsk be a member of WorkArea or a free function that takes one. Answer is
  // decayed, so a getter that returns a reference still has an empty value to fall back on.
  Answer answer = area ? std::invoke(kAsk, *area) : Answer{};
  // bool is an integral type too, and has to be kept out so that it stays a logical value.
  if constexpr (std::integral<Answer> && !std::same_as<Answer, bool>) {
    return Whole(answer);
  } else {
    return answer;
  }
}

RecordNumber RecordCount(WorkArea& area) {
  return area.GetTable().RecordCount();
}

size_t FieldCount(WorkArea& area) {
  return area.GetTable().Columns().size();
}

// The sum of the column widths plus one: columns of 10 and 8 give 19.
int RecordSize(WorkArea& area) {
  int size = 1;  // the deletion mark
  for (const Column& column : area.GetTable().Columns()) size += column.width;
  return size;
}

int CodePageNumber(WorkArea& area) {
  return area.GetTable().CodePageNumber();
}

// A cursor is given a made-up name from its alias instead of the path of a table file.
std::string TablePath(WorkArea& area) {
  return area.AsCursor() ? area.Alias() + ".TMP" : FullPath(area.GetTable().Path());
}

// Serves ISREADONLY: a table that is not a cursor counts as read-only.
bool IsFile(WorkArea& area) {
  return area.AsCursor() == nullptr;
}

Value Used(Runtime& runtime, Arguments arguments) {
  // FindArea rather than AreaIn, since asking about an unknown alias must give false and not an
  // error.
  return FindArea(runtime, arguments, 0) != nullptr;
}

// An alias gives its area's number, or 0 when unknown. Otherwise 1 asks for the highest free area,
// and any other number, or none, for the selected one.
Value AreaNumber(Runtime& runtime, Arguments arguments) {
  const DataSession& session = runtime.Session();
  if (!arguments.empty() && arguments[0].IsText()) {
    const WorkArea* area = FindArea(runtime, arguments, 0);
    return area ? area->Number() : 0;
  }
  if (IntegerOr(arguments, 0, 0) != 1) return session.SelectedNumber();
  // Counts down past the areas in use: with 32767 and 32766 taken, the answer is 32765.
  int highestFree = kHighestArea;
  while (session.Find(highestFree)) --highestFree;
  return highestFree;
}

// By number or name; null when there is none.
const Column* ColumnIn(Runtime& runtime, Arguments arguments) {
  const WorkArea* area = AreaIn(runtime, arguments, 1);
  if (!area) return nullptr;
  const Table& table = area->GetTable();
  // An unknown name becomes SIZE_MAX, and so does the number 0 when 1 is taken off it, so the one
  // range check below turns both away.
  const size_t index = arguments[0].IsText()
                           ? table.FindColumn(Trim(arguments[0].AsText())).value_or(SIZE_MAX)
                           : Count(arguments[0]) - 1;
  return index < table.Columns().size() ? &table.Columns()[index] : nullptr;
}

// The work area is the second argument; a third is accepted by the table below but not read.
Value FieldName(Runtime& runtime, Arguments arguments) {
  const Column* column = ColumnIn(runtime, arguments);
  return column ? column->name : "";
}

Value FieldSize(Runtime& runtime, Arguments arguments) {
  const Column* column = ColumnIn(runtime, arguments);
  return column ? column->width : 0;
}

// By number or name; the current order when there is no such argument.
std::optional<TagInfo> FindTag(const WorkArea& area, Arguments arguments, size_t index) {
  const std::vector<TagInfo> tags = area.Tags();
  // Text is compared with the tag names, ignoring case, while a number is a position in the list,
  // counted from 1.
  const Value wanted = index < arguments.size() ? arguments[index] : area.Order();
  for (size_t i = 0; i < tags.size(); ++i) {
    if (wanted.IsText() ? EqualsIgnoringCase(tags[i].name, Trim(wanted.AsText())) : Count(wanted) == i + 1)
      return tags[i];
  }
  return std::nullopt;
}

// The arguments are the index file, which may be left out and is ignored, the tag's number and the work area.
template <auto kMember>
Value TagProperty(Runtime& runtime, Arguments arguments) {
  // A first argument that is text is taken for the index file, never for a tag. Dropping it puts
  // the tag's number at 0 and the work area at 1, whichever way the call was written.
  if (!arguments.empty() && arguments[0].IsText()) arguments = arguments.subspan(1);
  const WorkArea* area = AreaIn(runtime, arguments, 1);
  // Without an area or a matching tag, the member is read from a default TagInfo, so the answer
  // has the same type either way.
  return (area ? FindTag(*area, arguments, 0) : std::nullopt).value_or(TagInfo{}).*kMember;
}

// The first argument, the index file, is not read.
Value TagCount(Runtime& runtime, Arguments arguments) {
  const WorkArea* area = AreaIn(runtime, arguments, 1);
  return Whole(area ? area->Tags().size() : 0);
}

// The tag comes first here, the index file second and unread, and the work area third. Without a
// tag the current order is looked up.
Value TagNumber(Runtime& runtime, Arguments arguments) {
  const WorkArea* area = AreaIn(runtime, arguments, 2);
  const auto tag = area ? FindTag(*area, arguments, 0) : std::nullopt;
  if (!tag) return 0;
  const std::vector<TagInfo> tags = area->Tags();
  // FindTag returns a copy without its position, so the tag is found again by its name and counted
  // from 1.
  return Whole(std::ranges::find(tags, tag->name, &TagInfo::name) - tags.begin() + 1);
}

// The key is the first argument.
bool SeekIn(WorkArea& area, Arguments arguments, size_t tagIndex) {
  // Without a tag argument the area is left to choose the order itself.
  if (tagIndex >= arguments.size()) return area.Seek(arguments[0]);
  if (arguments[tagIndex].IsText()) return area.Seek(arguments[0], Trim(arguments[tagIndex].AsText()));
  // Seek takes a tag by name, so a number is first turned into the name of the tag at that
  // position.
  const auto tag = FindTag(area, arguments, tagIndex);
  if (!tag) throw Error("{} has no order number {}", area.Alias(), Integer(arguments[tagIndex]));
  return area.Seek(arguments[0], tag->name);
}

// The arguments are the key, the work area and the tag. Unlike IndexSeek, this leaves the area
// wherever the search put it.
Value Seek(Runtime& runtime, Arguments arguments) {
  return SeekIn(OpenAreaIn(runtime, arguments, 1), arguments, 2);
}

// The record pointer moves only when the key is found and the second argument asks for it.
Value IndexSeek(Runtime& runtime, Arguments arguments) {
  WorkArea& area = OpenAreaIn(runtime, arguments, 2);
  const bool move = arguments.size() > 1 && arguments[1].AsLogical();
  // Both are saved before the search, which may change them. The found flag is kept apart from the
  // position and put back separately.
  const WorkArea::Position before = area.Remember();
  const bool foundBefore = area.Found();
  const bool found = SeekIn(area, arguments, 3);
  // Even a successful search is undone unless a move was asked for, so only the returned value
  // tells of it.
  if (!found || !move) {
    area.Restore(before);
    area.SetFound(foundBefore);
  }
  return found;
}

Value KeyMatch(Runtime& runtime, Arguments arguments) {
  const WorkArea& area = OpenAreaIn(runtime, arguments, 2);
  // Puts the arguments in the order IndexSeek expects: key, move, area, tag. The false keeps the
  // record pointer still, and the area goes by number because it has already been looked up.
  // Without a tag the current order is named.
  Value reordered[] = {arguments[0], false, area.Number(),
                       arguments.size() > 1 ? arguments[1] : area.Order()};
  return IndexSeek(runtime, reordered);
}

Value CursorProperty(Runtime& runtime, Arguments arguments) {
  // The area is looked up first, so a missing table is reported before an unsupported property.
  WorkArea& area = OpenAreaIn(runtime, arguments, 1);
  const std::string name = ToUpper(arguments[0].AsText());
  if (name == "BUFFERING") return 1;   // none
  if (name == "SOURCETYPE") return 3;  // a table
  if (name == "SOURCENAME") return TablePath(area);
  throw Error("the property {} is not supported", name);
}

Value DatabasePath(Runtime& runtime, Arguments) {
  const auto& database = runtime.CurrentDatabase();
  return database ? FullPath(database->Path()) : "";
}

Value DatabaseUsed(Runtime& runtime, Arguments arguments) {
  return runtime.IsDatabaseOpen(Trim(arguments[0].AsText()));
}

// The functions that take a search key also carry kTakesNull. CURSORSETPROP answers true and
// changes nothing, so CURSORGETPROP gives the same buffering afterwards. Some upper limits, as for
// ORDER and FIELD, allow an argument that the function does not read.
constexpr Builtin kFunctions[] = {
    {"ALIAS", 0, 1, Ask<&WorkArea::Alias>},
    {"BOF", 0, 1, Ask<&WorkArea::Bof>},
    {"CPDBF", 0, 1, Ask<CodePageNumber>},
    {"CURSORGETPROP", 1, 2, CursorProperty},
    {"CURSORSETPROP", 1, 3, Always<true>},
    {"DBC", 0, 0, DatabasePath},
    {"DBUSED", 1, 1, DatabaseUsed},
    {"DBF", 0, 1, Ask<TablePath>},
    {"DELETED", 0, 1, Ask<&WorkArea::IsDeleted>},
    {"DESCENDING", 0, 3, TagProperty<&TagInfo::descending>},
    {"EOF", 0, 1, Ask<&WorkArea::Eof>},
    {"FCOUNT", 0, 1, Ask<FieldCount>},
    {"FIELD", 1, 3, FieldName},
    {"FILTER", 0, 1, Ask<&WorkArea::Filter>},
    {"FOR", 0, 2, TagProperty<&TagInfo::forExpression>},
    {"FOUND", 0, 1, Ask<&WorkArea::Found>},
    {"FSIZE", 1, 2, FieldSize},
    {"INDEXSEEK", 1, 4, IndexSeek, Builtin::kTakesNull},
    {"ISEXCLUSIVE", 0, 2, Always<false>},
    {"ISREADONLY", 0, 1, Ask<IsFile>},
    {"KEY", 0, 3, TagProperty<&TagInfo::keyExpression>},
    {"KEYMATCH", 1, 3, KeyMatch, Builtin::kTakesNull},
    {"ORDER", 0, 2, Ask<&WorkArea::Order>},
    {"RECCOUNT", 0, 1, Ask<RecordCount>},
    {"RECNO", 0, 1, Ask<&WorkArea::RecNo>},
    {"RECSIZE", 0, 1, Ask<RecordSize>},
    {"SEEK", 1, 3, Seek, Builtin::kTakesNull},
    {"SELECT", 0, 1, AreaNumber},
    {"TAG", 0, 3, TagProperty<&TagInfo::name>},
    {"TAGCOUNT", 0, 2, TagCount},
    {"TAGNO", 0, 3, TagNumber},
    {"UNIQUE", 0, 2, TagProperty<&TagInfo::unique>},
    {"USED", 0, 1, Used},
};

}  // namespace

// The span refers to a constant array that lasts as long as the program, so it can be kept.
std::span<const Builtin> TableFunctions() {
  return kFunctions;
}

}  // namespace norvex
