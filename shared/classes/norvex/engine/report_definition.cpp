/*
 * Reads the table of a report definition into plain records. The reader looks up once which of the
 * known columns the table has; Read() then copies each of them into its member through the Store()
 * overload for the member's type. A member whose column is absent keeps its default, and numbers
 * are limited on the way in, so that the getters can turn whatever was stored into a known code or
 * colour. Deleted records and those for other platforms are left out.
 */
#include "shared/classes/norvex/engine/report_definition.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <fmt/format.h>

#include "platform/files/paths.h"
#include "platform/table/file_format.h"
#include "platform/table/table.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

using R = ReportRecord;
using Member = std::variant<int R::*, double R::*, bool R::*, std::string R::*>;

// Ties a column name to the member that it fills. The reader keeps indexes into this array, and a
// member without an entry here is not filled from the table. The order is free, as columns are
// found by name.
constexpr std::pair<std::string_view, Member> kMembers[] = {
    {"OBJTYPE", &R::OBJTYPE},
    {"OBJCODE", &R::OBJCODE},
    {"NAME", &R::NAME},
    {"EXPR", &R::EXPR},
    {"PICTURE", &R::PICTURE},
    {"COMMENT", &R::COMMENT},
    {"TAG", &R::TAG},
    {"TAG2", &R::TAG2},
    {"FONTFACE", &R::FONTFACE},
    {"FILLCHAR", &R::FILLCHAR},
    {"SUPEXPR", &R::SUPEXPR},
    {"VPOS", &R::VPOS},
    {"HPOS", &R::HPOS},
    {"HEIGHT", &R::HEIGHT},
    {"WIDTH", &R::WIDTH},
    {"TOPMARGIN", &R::TOPMARGIN},
    {"BOTMARGIN", &R::BOTMARGIN},
    {"PENRED", &R::PENRED},
    {"PENGREEN", &R::PENGREEN},
    {"PENBLUE", &R::PENBLUE},
    {"FILLRED", &R::FILLRED},
    {"FILLGREEN", &R::FILLGREEN},
    {"FILLBLUE", &R::FILLBLUE},
    {"PENSIZE", &R::PENSIZE},
    {"PENPAT", &R::PENPAT},
    {"FILLPAT", &R::FILLPAT},
    {"FONTSTYLE", &R::FONTSTYLE},
    {"FONTSIZE", &R::FONTSIZE},
    {"MODE", &R::MODE},
    {"GENERAL", &R::GENERAL},
    {"OFFSET", &R::OFFSET},
    {"TOTALTYPE", &R::TOTALTYPE},
    {"RESETTOTAL", &R::RESETTOTAL},
    {"SUPRPCOL", &R::SUPRPCOL},
    {"SUPGROUP", &R::SUPGROUP},
    {"ENVIRON", &R::ENVIRON},
    {"FLOAT", &R::FLOAT},
    {"STRETCH", &R::STRETCH},
    {"TOP", &R::TOP},
    {"BOTTOM", &R::BOTTOM},
    {"NOREPEAT", &R::NOREPEAT},
    {"PAGEBREAK", &R::PAGEBREAK},
    {"EJECTAFTER", &R::EJECTAFTER},
    {"PLAIN", &R::PLAIN},
    {"SUPALWAYS", &R::SUPALWAYS},
};

// No column of a sound definition holds more, and within it no later arithmetic overflows.
constexpr double kLargestNumber = 1e6;

void Store(double& member, const Value& value) {
  const double number = value.IsNumeric() ? value.AsDouble() : 0;
  // NaN has to go first: clamp() would let it through, and the conversion to int in the next
  // overload would then be undefined. An infinite number ends at the limit.
  member = std::isnan(number) ? 0 : std::clamp(number, -kLargestNumber, kLargestNumber);
}

void Store(int& member, const Value& value) {
  double number = 0;
  Store(number, value);
  // Drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2. The limit of a million makes sure
  // that the number fits.
  member = static_cast<int>(number);
}

void Store(bool& member, const Value& value) {
  member = value.IsTrue();
}

void Store(std::string& member, const Value& value) {
  // Anything but text leaves the member as it was, whereas a number member is set to 0 by a value
  // of the wrong type.
  if (value.IsText()) member = value.AsText();
}

bool IsForWindows(const Value& platform) {
  // The column is eight characters wide, one more than the name, so the value can end in a blank.
  return platform.IsText() && TrimRight(platform.AsText()) == "WINDOWS";
}

Color ToColor(int red, int green, int blue) {
  // Needs 64 bits, since a blue of a million alone gives about 65 billion.
  const int64_t color = red + 256 * int64_t{green} + 65536 * int64_t{blue};
  // Red is tested by itself because the sum can hide its -1: with a green of 255 it would be
  // 65279, a valid colour. Red 255, green 128 and blue 0 give 33023.
  return red == -1 || color < 0 || color > kWhite ? kNoColor : static_cast<Color>(color);
}

// Works only for codes that run from 0 to `last` without a gap. An OFFSET of 5 is beyond
// cnALIGN_CENTER and so aligns left.
template <typename Code>
Code CodeOr(int number, Code last, Code fallback) {
  return number >= 0 && number <= static_cast<int>(last) ? static_cast<Code>(number) : fallback;
}

}  // namespace

Color ReportRecord::PenColor() const {
  return ToColor(PENRED, PENGREEN, PENBLUE);
}

Color ReportRecord::FillColor() const {
  return ToColor(FILLRED, FILLGREEN, FILLBLUE);
}

Alignment ReportRecord::GetAlignment() const {
  return CodeOr(OFFSET, cnALIGN_CENTER, cnALIGN_LEFT);
}

PenPattern ReportRecord::GetPenPattern() const {
  // A stored 8 is above the limit and becomes the normal pen by way of the fallback, as do 5 to 7
  // and negative numbers.
  return CodeOr(PENPAT, cnREPORT_PEN_PATTERN_DASH_DOT_DOT, cnREPORT_PEN_PATTERN_NORMAL);
}

FillPattern ReportRecord::GetFillPattern() const {
  return CodeOr(FILLPAT, cnREPORT_FILL_PATTERN_DIAMOND, cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR);
}

PictureFit ReportRecord::GetPictureFit() const {
  return CodeOr(GENERAL, PictureFit::kStretch, PictureFit::kClip);
}

TotalType ReportRecord::GetTotalType() const {
  return CodeOr(TOTALTYPE, cnTOTAL_VARIANCE, cnTOTAL_NONE);
}

ReportRecordReader::ReportRecordReader(std::string_view path)
    : table_(OpenTable(path)), platform_(table_->FindColumn("PLATFORM")) {
  for (size_t member = 0; member < std::size(kMembers); ++member) {
    // Absent columns are dropped here, so Read() has no need to test for them.
    if (const auto column = table_->FindColumn(kMembers[member].first))
      columns_.emplace_back(*column, member);
  }
}

std::optional<ReportRecord> ReportRecordReader::Read(RecordNumber number) const {
  // The order matters: `platform_` is dereferenced in the last test, which is reached only if the
  // column exists. A table without it yields no records at all.
  if (!platform_ || table_->IsDeleted(number) || !IsForWindows(table_->Read(number, *platform_))) return {};
  ReportRecord record;
  for (const auto& [column, member] : columns_) {
    const Value value = table_->Read(number, column);
    // The lambda is compiled once for each member type, which picks the matching Store().
    std::visit([&](auto pointer) { Store(record.*pointer, value); }, kMembers[member].second);
  }
  return record;
}

ReportDefinition ReadReportDefinition(std::string_view path) {
  const ReportRecordReader reader(path);
  ReportDefinition definition{.codePage = reader.CodePageNumber()};
  definition.records.reserve(reader.RecordCount());
  for (RecordNumber number = 1; number <= reader.RecordCount(); ++number) {
    // Skipped records leave no gap, so a place in `records` is not a record number.
    if (auto record = reader.Read(number)) definition.records.push_back(*std::move(record));
  }
  return definition;
}

std::optional<std::string> ReportReadingProblem(const std::string& path) {
  if (const auto problem = ReadingProblem(path)) return fmt::format("cannot read: {}", *problem);
  // A memo file that is not found is no problem here; one that exists must be readable too, and
  // its name then leads the message.
  const auto memo = FindFile(dbf::MemoPathOf(path));
  if (const auto problem = memo ? ReadingProblem(*memo) : std::nullopt)
    return fmt::format("{}: cannot read: {}", FileNameOf(*memo), *problem);
  return std::nullopt;
}

std::vector<Column> ReportColumns() {
  // Each entry is a name, a type letter and, where the type needs it, a width with decimals. The
  // list holds more columns than kMembers reads, such as UNIQUEID and RULER.
  return ParseColumns(
      "PLATFORM:C8 UNIQUEID:C10 TIMESTAMP:N10 OBJTYPE:N2 OBJCODE:N3 NAME:M EXPR:M VPOS:N9.3 HPOS:N9.3 "
      "HEIGHT:N9.3 WIDTH:N9.3 STYLE:M PICTURE:M ORDER:M UNIQUE:L COMMENT:M ENVIRON:L BOXCHAR:C1 "
      "FILLCHAR:C1 TAG:M TAG2:M PENRED:N5 PENGREEN:N5 PENBLUE:N5 FILLRED:N5 FILLGREEN:N5 FILLBLUE:N5 "
      "PENSIZE:N5 PENPAT:N5 FILLPAT:N5 FONTFACE:M FONTSTYLE:N3 FONTSIZE:N3 MODE:N3 RULER:N1 RULERLINES:N1 "
      "GRID:L GRIDV:N2 GRIDH:N2 FLOAT:L STRETCH:L STRETCHTOP:L TOP:L BOTTOM:L SUPTYPE:N1 SUPREST:N1 "
      "NOREPEAT:L RESETRPT:N2 PAGEBREAK:L COLBREAK:L RESETPAGE:L GENERAL:N3 SPACING:N3 DOUBLE:L "
      "SWAPHEADER:L SWAPFOOTER:L EJECTBEFOR:L EJECTAFTER:L PLAIN:L SUMMARY:L ADDALIAS:L OFFSET:N3 "
      "TOPMARGIN:N3 BOTMARGIN:N3 TOTALTYPE:N2 RESETTOTAL:N2 RESOID:N3 CURPOS:L SUPALWAYS:L SUPOVFLOW:L "
      "SUPRPCOL:N1 SUPGROUP:N2 SUPVALCHNG:L SUPEXPR:M USER:M");
}

}  // namespace norvex
