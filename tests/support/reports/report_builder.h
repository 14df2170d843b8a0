// Small reports for tests, written as real files. Lengths are points.
#pragma once

#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/table/table_writer.h"
#include "shared/classes/norvex/engine/report_codes.h"
#include "tests/support/table_builder.h"

namespace norvex::test {

// One record of a report definition. Every setter returns a changed copy.
class Record {
 public:
  Record Set(const std::string& column, Value value) const;

  Record At(double left, double top) const;  // within its band
  Record Size(double width, double height) const;
  Record Stretch() const { return Set("STRETCH", true); }
  Record Float() const { return Set("FLOAT", true).Set("TOP", false); }
  Record AtBottom() const { return Set("BOTTOM", true).Set("TOP", false); }
  Record RemoveIfBlank() const { return Set("NOREPEAT", true); }
  Record When(const std::string& condition) const { return Set("SUPEXPR", condition); }
  Record Comment(const std::string& lines) const { return Set("COMMENT", lines); }
  Record Font(const std::string& face, int size, int style = 0) const;
  Record Align(Alignment alignment) const { return Set("OFFSET", static_cast<int>(alignment)); }
  Record Numeric(const std::string& picture = "") const;  // data type N, right-aligned
  Record Total(TotalType type, int resetTotal = 1) const;
  Record Pen(int red, int green, int blue) const;
  Record Fill(int red, int green, int blue) const;  // opaque, and solid for a box

  NamedFields columns;
};

// Texts are 9-point Arial, 200 x 12, at the band's top left corner.
Record Label(const std::string& text);
Record Field(const std::string& expression);
Record Box(double width, double height);
Record HorizontalLine(double width);
Record VerticalLine(double height);
Record Image(const std::string& file, double width, double height);

// A Letter report over the table "data", in a temporary folder of its own. Bands may be added in any order,
// groups from the outermost inwards. `band` gives further columns of the band's record.
class ReportBuilder {
 public:
  using Objects = std::vector<Record>;

  ReportBuilder& Band(int type, double height, Objects objects = {}, NamedFields band = {});
  ReportBuilder& Title(double height, Objects objects, NamedFields band = {});
  ReportBuilder& PageHeader(double height, Objects objects, NamedFields band = {});
  ReportBuilder& Detail(double height, Objects objects, NamedFields band = {});
  ReportBuilder& PageFooter(double height, Objects objects, NamedFields band = {});
  ReportBuilder& Summary(double height, Objects objects, NamedFields band = {});
  // Its header and footer are 15 high. `band` goes to the header.
  ReportBuilder& Group(const std::string& expression, Objects header, Objects footer, NamedFields band = {});

  ReportBuilder& Header(const std::string& column, Value value);
  ReportBuilder& Columns(int count, double width, bool leftToRight = false);
  ReportBuilder& Variable(const std::string& name, const std::string& value, const std::string& initial,
                          TotalType type = cnTOTAL_NONE, int resetTotal = 1);

  // The table "data": Rows("NAME:C20 QTY:N5", {{"Ash", 1}, {"Elm", 2}}). Without it, one record of ID 1.
  ReportBuilder& Rows(const std::string& columns, std::vector<std::vector<Value>> rows);
  ReportBuilder& Numbered(int count);                          // ID from 1 to `count`
  ReportBuilder& MarkedDeleted(std::vector<int64_t> records);  // of "data", from 1
  ReportBuilder& CodePage(int number);

  // The data environment's record, and further members after the cursor of "data".
  ReportBuilder& Environment(const std::string& column, Value value);
  ReportBuilder& Member(const std::string& kind, const std::string& properties, const std::string& code = "");
  ReportBuilder& WithoutCursor();

  const TemporaryFolder& Folder() const { return folder_; }
  // Writes the files and returns the report's path.
  std::string Write(const std::string& name = "report") const;

 private:
  struct BandRecord {
    Record record;
    Objects objects;
    int order;
  };

  TemporaryFolder folder_;
  NamedFields header_;
  NamedFields environment_;
  std::vector<BandRecord> bands_;
  std::vector<Record> others_;
  int groups_ = 0;
  bool hasCursor_ = true;
  int codePage_ = 1252;
  std::string columns_ = "ID:I";
  std::vector<std::vector<Value>> rows_{{1}};
  std::vector<int64_t> deleted_;
};

// "w1 w2 w3 ...".
std::string Words(int count);

}  // namespace norvex::test
