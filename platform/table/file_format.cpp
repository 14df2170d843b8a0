#include "platform/table/file_format.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex::dbf {
namespace {

struct Mark {
  uint8_t mark;
  int codePage;
};

// The first mark of a code page is the one written; those from 0x26 on come from other programs.
constexpr Mark kMarks[] = {{0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x64, 852},  {0x65, 866},  {0x66, 865},
                           {0x67, 861},  {0x6A, 737},  {0x6B, 857},  {0x78, 950},  {0x79, 949},  {0x7A, 936},
                           {0x7B, 932},  {0x7C, 874},  {0x7D, 1255}, {0x7E, 1256}, {0xC8, 1250}, {0xC9, 1251},
                           {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257}, {0x26, 866},  {0x13, 932},  {0x4D, 936},
                           {0x4E, 949},  {0x4F, 950}};

struct Companions {
  std::string_view table;
  std::string_view memo;
  std::string_view index;
};

Companions CompanionsOf(std::string_view tablePath) {
  constexpr Companions kSpecial[] = {{"frx", "frt", "cdx"}, {"lbx", "lbt", "cdx"}, {"dbc", "dct", "dcx"}};
  for (const Companions& companions : kSpecial) {
    if (EqualsIgnoringCase(ExtensionOf(tablePath), companions.table)) return companions;
  }
  return {"dbf", "fpt", "cdx"};
}

}  // namespace

int AssignFlagBits(const std::vector<Column>& columns, std::vector<FieldPlace>& places) {
  int bits = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    const FieldType type = columns[i].type;
    if (type == FieldType::kVarchar || type == FieldType::kVarbinary) places[i].lengthBit = bits++;
    if (columns[i].nullable) places[i].nullBit = bits++;
  }
  return bits;
}

int CodePageOfMark(uint8_t mark) {
  const auto* found = std::ranges::find(kMarks, mark, &Mark::mark);
  return found == std::end(kMarks) ? 1252 : found->codePage;
}

uint8_t MarkOfCodePage(int codePage) {
  const auto* found = std::ranges::find(kMarks, codePage, &Mark::codePage);
  if (found == std::end(kMarks)) throw Error("a table cannot be in code page {}", codePage);
  return found->mark;
}

std::string MemoPathOf(std::string_view tablePath) {
  return ForceExtension(tablePath, CompanionsOf(tablePath).memo);
}

std::string IndexPathOf(std::string_view tablePath) {
  return ForceExtension(tablePath, CompanionsOf(tablePath).index);
}

}  // namespace norvex::dbf
