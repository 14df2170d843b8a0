// The report definition table (FRX with its FRT memo file).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/table/column.h"
#include "platform/table/table.h"
#include "shared/classes/norvex/engine/report_codes.h"

namespace norvex {

inline constexpr std::string_view ccREPORT_EXT = "frx";

// The columns of one record that Norvex reads, under their own names. Lengths are report units.
struct ReportRecord {
  int OBJTYPE = 0, OBJCODE = 0;
  std::string NAME, EXPR, PICTURE, COMMENT, TAG, TAG2, FONTFACE, FILLCHAR, SUPEXPR;
  double VPOS = 0, HPOS = 0, HEIGHT = 0, WIDTH = 0, TOPMARGIN = 0, BOTMARGIN = 0;
  int PENRED = 0, PENGREEN = 0, PENBLUE = 0, FILLRED = 0, FILLGREEN = 0, FILLBLUE = 0;
  int PENSIZE = 0, PENPAT = 0, FILLPAT = 0, FONTSTYLE = 0, FONTSIZE = 0, MODE = 0, GENERAL = 0, OFFSET = 0;
  int TOTALTYPE = 0, RESETTOTAL = 0, SUPRPCOL = 0, SUPGROUP = 0;
  bool ENVIRON = false, FLOAT = false, STRETCH = false, TOP = false, BOTTOM = false, NOREPEAT = false;
  bool PAGEBREAK = false, EJECTAFTER = false, PLAIN = false, SUPALWAYS = false;

  // The columns as codes. A number that is no code gives the plainest one.
  Color PenColor() const;
  Color FillColor() const;
  Alignment GetAlignment() const;
  PenPattern GetPenPattern() const;
  FillPattern GetFillPattern() const;
  PictureFit GetPictureFit() const;
  TotalType GetTotalType() const;
  int ResetPoint() const { return RESETTOTAL - cnGROUP_OFFSET + 1; }
};

struct ReportDefinition {
  std::vector<ReportRecord> records;  // those of the "WINDOWS" platform, in table order
  int codePage = 1252;
};

// Throws when the file is not a readable table.
ReportDefinition ReadReportDefinition(std::string_view path);
// Why the report's table or its memo file cannot be opened for reading; nothing when they can, and for a memo
// file that is not there.
std::optional<std::string> ReportReadingProblem(const std::string& path);

// The records of a report definition one at a time, from its table, which stays open.
class ReportRecordReader {
 public:
  // Throws when the file is not a readable table.
  explicit ReportRecordReader(std::string_view path);

  int CodePageNumber() const { return table_->CodePageNumber(); }
  RecordNumber RecordCount() const { return table_->RecordCount(); }
  // Nothing for a deleted record, or for one of another platform than "WINDOWS".
  std::optional<ReportRecord> Read(RecordNumber number) const;

 private:
  std::shared_ptr<Table> table_;
  std::optional<size_t> platform_;
  std::vector<std::pair<size_t, size_t>> columns_;  // of the table, and of the member that takes it
};

// All columns of a report definition, for writing one with a TableWriter.
std::vector<Column> ReportColumns();

}  // namespace norvex
