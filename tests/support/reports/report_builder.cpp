/*
 * Builds a report definition and its data table for tests. Records describe single rows of the
 * definition, and their setters return changed copies, so calls can be chained from Label, Field,
 * Box and the like. ReportBuilder collects bands, variables, rows and settings in memory, and
 * nothing reaches the disk until Write puts them out in the order of a report file. Positions are
 * given in points, and those of objects are relative to their band until then.
 */
#include "tests/support/reports/report_builder.h"

#include <algorithm>

#include "platform/text/error.h"
#include "shared/classes/norvex/engine/report_definition.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex::test {
namespace {

// Converts by way of inches: as many points as cnPOINTS_PER_INCH become cnREPORT_UNITS.
Value Length(double points) {
  return Number{points * cnREPORT_UNITS / cnPOINTS_PER_INCH, 3};
}

// Works on its own copy of the record. Columns named here replace those already set, which is how
// callers override defaults.
Record With(Record record, const NamedFields& columns) {
  for (const auto& [name, value] : columns) record.columns[name] = value;
  return record;
}

// The columns shared by all objects. Placing it at 0, 0 also guarantees the VPOS that Write looks
// up with at().
Record Object(int type) {
  return Record{{{"OBJTYPE", type},
                 {"MODE", 1},
                 {"TOP", true},
                 {"SUPALWAYS", true},
                 {"SUPRPCOL", 3},
                 {"PENRED", -1},
                 {"FILLRED", -1}}}
      .At(0, 0);
}

Record Text(int type, const std::string& expression) {
  return Object(type).Set("EXPR", expression).Size(200, 12).Font("Arial", 9);
}

Record Shape(int type, double width, double height) {
  return Object(type).Size(width, height).Set("PENSIZE", 1).Set("PENPAT", 8).Set("MODE", 0);
}

}  // namespace

Record Record::Set(const std::string& column, Value value) const {
  return With(*this, {{column, std::move(value)}});
}

Record Record::At(double left, double top) const {
  return Set("HPOS", Length(left)).Set("VPOS", Length(top));
}

Record Record::Size(double width, double height) const {
  return Set("WIDTH", Length(width)).Set("HEIGHT", Length(height));
}

Record Record::Font(const std::string& face, int size, int style) const {
  return With(*this, {{"FONTFACE", face}, {"FONTSIZE", size}, {"FONTSTYLE", style}});
}

Record Record::Numeric(const std::string& picture) const {
  // The picture is stored inside double quotes, but an empty one stays empty instead of becoming a
  // pair of quotes.
  return Set("FILLCHAR", "N").Align(cnALIGN_RIGHT).Set("PICTURE", picture.empty() ? "" : '"' + picture + '"');
}

Record Record::Total(TotalType type, int resetTotal) const {
  return With(*this, {{"TOTALTYPE", static_cast<int>(type)}, {"RESETTOTAL", resetTotal}});
}

Record Record::Pen(int red, int green, int blue) const {
  return With(*this, {{"PENRED", red}, {"PENGREEN", green}, {"PENBLUE", blue}});
}

// Also sets MODE and FILLPAT, so a different value for either has to be set after this call.
Record Record::Fill(int red, int green, int blue) const {
  return With(*this,
              {{"FILLRED", red}, {"FILLGREEN", green}, {"FILLBLUE", blue}, {"MODE", 0}, {"FILLPAT", 1}});
}

// The text becomes a quoted string expression. Quotes are not escaped, so it must not contain a
// double quote.
Record Label(const std::string& text) {
  return Text(cnREPOBJ_TEXT, '"' + text + '"');
}

Record Field(const std::string& expression) {
  return Text(cnREPOBJ_FIELD, expression).Set("FILLCHAR", "C").Set("RESETTOTAL", 1);
}

Record Box(double width, double height) {
  return Shape(cnREPOBJ_BOX, width, height);
}

// Lines are shapes one pixel thick, and OFFSET tells the two directions apart.
Record HorizontalLine(double width) {
  return Shape(cnREPOBJ_LINE, width, cnPOINTS_PER_PIXELS).Set("OFFSET", 1);
}

Record VerticalLine(double height) {
  return Shape(cnREPOBJ_LINE, cnPOINTS_PER_PIXELS, height).Set("OFFSET", 0);
}

Record Image(const std::string& file, double width, double height) {
  return Object(cnREPOBJ_IMAGE).Size(width, height).Set("PICTURE", '"' + file + '"').Set("GENERAL", 2);
}

ReportBuilder& ReportBuilder::Band(int type, double height, Objects objects, NamedFields band) {
  // From the top of the page down: group headers from the outermost inwards, their footers the other way.
  const int order = type * 100 + (type == cnBAND_GROUP_FOOTER_REPOBJ_CODE ? -groups_ : 0);
  const Record record{{{"OBJTYPE", int{cnREPOBJ_BAND}}, {"OBJCODE", type}, {"HEIGHT", Length(height)}}};
  // upper_bound places a band behind those of equal order, so bands of one type keep the order of
  // the calls. Footers count down instead: the second group's gets type * 100 - 2 and goes before
  // the first's at type * 100 - 1. This keeps types apart for fewer than 100 groups.
  bands_.insert(std::ranges::upper_bound(bands_, order, {}, &BandRecord::order),
                {With(record, band), std::move(objects), order});
  return *this;
}

ReportBuilder& ReportBuilder::Title(double height, Objects objects, NamedFields band) {
  return Band(cnBAND_TITLE_REPOBJ_CODE, height, std::move(objects), std::move(band));
}

ReportBuilder& ReportBuilder::PageHeader(double height, Objects objects, NamedFields band) {
  return Band(cnBAND_PAGE_HEADER_REPOBJ_CODE, height, std::move(objects), std::move(band));
}

ReportBuilder& ReportBuilder::Detail(double height, Objects objects, NamedFields band) {
  return Band(cnBAND_DETAIL_REPOBJ_CODE, height, std::move(objects), std::move(band));
}

ReportBuilder& ReportBuilder::PageFooter(double height, Objects objects, NamedFields band) {
  return Band(cnBAND_PAGE_FOOTER_REPOBJ_CODE, height, std::move(objects), std::move(band));
}

ReportBuilder& ReportBuilder::Summary(double height, Objects objects, NamedFields band) {
  return Band(cnBAND_SUMMARY_REPOBJ_CODE, height, std::move(objects), std::move(band));
}

// Outer groups must be added before inner ones. The count goes up before the footer is added,
// because Band derives the footer's place from it. The extra columns apply to the header band
// only, and `expression` replaces any EXPR among them.
ReportBuilder& ReportBuilder::Group(const std::string& expression, Objects header, Objects footer,
                                    NamedFields band) {
  ++groups_;
  band["EXPR"] = expression;
  Band(cnBAND_GROUP_HEADER_REPOBJ_CODE, 15, std::move(header), std::move(band));
  return Band(cnBAND_GROUP_FOOTER_REPOBJ_CODE, 15, std::move(footer));
}

ReportBuilder& ReportBuilder::Header(const std::string& column, Value value) {
  header_[column] = std::move(value);
  return *this;
}

// In the header row, VPOS holds the number of columns rather than a position.
ReportBuilder& ReportBuilder::Columns(int count, double width, bool leftToRight) {
  return Header("VPOS", count).Header("WIDTH", Length(width)).Header("BOTTOM", leftToRight);
}

ReportBuilder& ReportBuilder::Variable(const std::string& name, const std::string& value,
                                       const std::string& initial, TotalType type, int resetTotal) {
  const Record record{
      {{"OBJTYPE", int{cnREPOBJ_VARIABLE}}, {"NAME", name}, {"EXPR", value}, {"TAG", initial}}};
  // Variables share this list with the entries from Member, and Write puts them after the bands,
  // the data environment and its cursor, in the order of the calls.
  others_.push_back(record.Total(type, resetTotal));
  return *this;
}

// Replaces the rows of an earlier call, including those from Numbered.
ReportBuilder& ReportBuilder::Rows(const std::string& columns, std::vector<std::vector<Value>> rows) {
  columns_ = columns;
  rows_ = std::move(rows);
  return *this;
}

ReportBuilder& ReportBuilder::Numbered(int count) {
  std::vector<std::vector<Value>> rows;
  // A count of 3 gives the IDs 1, 2 and 3, and 0 gives an empty table.
  for (int id = 1; id <= count; ++id) rows.push_back({id});
  return Rows("ID:I", std::move(rows));
}

ReportBuilder& ReportBuilder::MarkedDeleted(std::vector<int64_t> records) {
  deleted_ = std::move(records);
  return *this;
}

ReportBuilder& ReportBuilder::CodePage(int number) {
  codePage_ = number;
  return *this;
}

ReportBuilder& ReportBuilder::Environment(const std::string& column, Value value) {
  environment_[column] = std::move(value);
  return *this;
}

ReportBuilder& ReportBuilder::Member(const std::string& kind, const std::string& properties,
                                     const std::string& code) {
  others_.push_back(
      {{{"OBJTYPE", int{cnREPOBJ_DE_OBJ}}, {"NAME", kind}, {"EXPR", properties}, {"TAG", code}}});
  return *this;
}

ReportBuilder& ReportBuilder::WithoutCursor() {
  hasCursor_ = false;
  return *this;
}

// Changes nothing in the builder, so it can be called again under another name, though each call
// writes data.dbf anew.
std::string ReportBuilder::Write(const std::string& name) const {
  WriteTable(folder_ / "data.dbf", columns_, rows_, codePage_);
  MarkDeleted(folder_ / "data.dbf", deleted_);
  std::string path = folder_ / (name + ".frx");
  TableWriter table(path, ReportColumns(), codePage_);
  const auto append = [&](const Record& record) { table.Append(record.Set("PLATFORM", "WINDOWS").columns); };

  // These are defaults, which columns set through Header or Columns replace.
  append(With({{{"OBJTYPE", int{cnREPOBJ_HEADER}},
                {"VPOS", 1},
                {"WIDTH", -1},
                {"FONTFACE", "Arial"},
                {"FONTSIZE", 10}}},
              header_));
  for (const BandRecord& band : bands_) append(band.record);
  // Objects are placed from the top of the whole report, so `top` sums up the bands above, each
  // with its height plus cnBAND_HEIGHT. Below a single band of 20 units, an object at 5 is written
  // at 25 + cnBAND_HEIGHT. This needs bands_ in its final order, which Band maintains.
  double top = 0;
  for (const BandRecord& band : bands_) {
    for (const Record& object : band.objects)
      append(object.Set("VPOS", Number{top + object.columns.at("VPOS").AsDouble(), 3}));
    top += band.record.columns.at("HEIGHT").AsDouble() + cnBAND_HEIGHT;
  }
  append(With({{{"OBJTYPE", int{cnREPOBJ_DE}}, {"EXPR", "Name = \"Dataenvironment\""}}}, environment_));
  if (hasCursor_) {
    // The table is named without a folder, which fits because both files are written to the same
    // one.
    append({{{"OBJTYPE", int{cnREPOBJ_DE_OBJ}},
             {"NAME", "cursor"},
             {"EXPR", "Alias = \"data\"\r\nCursorSource = data.dbf\r\nName = \"Cursor1\"\r\n"}}});
  }
  for (const Record& record : others_) append(record);
  table.Close();
  return path;
}

// Words(3) gives "w1 w2 w3". As each word is different, a test can tell which one is lost or
// repeated.
std::string Words(int count) {
  std::string words;
  for (int i = 1; i <= count; ++i) words += fmt::format("{}w{}", i == 1 ? "" : " ", i);
  return words;
}

}  // namespace norvex::test
