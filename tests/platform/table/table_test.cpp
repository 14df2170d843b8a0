/*
 * Tests table files, their memo files and databases, mostly by a round trip: write with the
 * builder or TableWriter, patch a few bytes where a foreign or damaged file is wanted, open the
 * file anew and compare values. Errors must say which file or field is at fault, and a writer that
 * is not closed must leave nothing behind. The last test puts values into an in-memory cursor,
 * which fits them to its columns without a file.
 */
#include "platform/table/table.h"

#include <cmath>
#include <filesystem>

#include "platform/files/file.h"
#include "platform/table/bytes.h"
#include "platform/table/calendar.h"
#include "platform/table/database.h"
#include "tests/support/table_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using namespace std::string_literals;

class TableFiles : public testing::Test {
 protected:
  // The file header, one column description, the end mark, 263 bytes kept for a database's path
  // and the deletion flag of record 1 make 329.
  static constexpr size_t kFirstField = 32 + 32 + 1 + 263 + 1;  // of a table with one column

  std::vector<Value> Record(RecordNumber record) {
    const auto table = OpenTable(path_);
    std::vector<Value> fields;
    for (size_t i = 0; i < table->Columns().size(); ++i) fields.push_back(table->Read(record, i));
    return fields;
  }

  // Writes one blank record and puts bytes over its only field, so bytes must not be longer than
  // the column is wide. Record opens the file again and thus sees the patch.
  Value Stored(const std::string& column, const std::string& bytes) {
    WriteTable(path_, column, {{}});
    Patch(path_, kFirstField, bytes);
    return Record(1)[0];
  }

  TemporaryFolder folder_;
  std::string path_ = folder_ / "data.dbf";
};

TEST_F(TableFiles, EveryTypeComesBackAsItWasWrittenAndIsBlankOutsideTheTable) {
  const Date day = *MakeDate(2024, 2, 29);
  // The time is the last second of the day, where rounding up would change the date. The currency
  // has more digits than a double can keep, so a detour through one would alter it.
  const std::vector<Value> values = {"Ёж  ",
                                     Number{-12.5, 2},
                                     Number{0.125, 3},
                                     day,
                                     DateTime{MidnightOf(day).seconds + 86399},
                                     true,
                                     "Длинный" + std::string(20000, '.'),
                                     Binary{"\0\xFF"s},
                                     -7,
                                     Currency{-123456789012345678},
                                     Number{1e-9, 2},
                                     "ab ",
                                     Binary{"\0\1\2"s},
                                     Binary{"blob"}};
  const std::vector<Value> blanks = {"    ",   0, 0,          Date{}, DateTime{}, false,    "",
                                     Binary{}, 0, Currency{}, 0,      "",         Binary{}, Binary{}};
  const std::vector<Value> nulls(values.size(), Null{});
  WriteTable(path_, "C:C4? N:N7.2? F:F6.3? D:D? T:T? L:L? M:M? G:G? I:I? Y:Y? B:B? V:V5? Q:Q3? W:W?",
             {values, nulls, {}}, 1251);
  EXPECT_EQ(Record(1), values);
  EXPECT_EQ(Record(2), nulls);
  // Record 3 was written without values, while 4 and 0 lie outside the table and read as blank
  // instead of failing.
  for (const RecordNumber record : {3, 4, 0}) EXPECT_EQ(Record(record), blanks);
  EXPECT_EQ(Record(1)[1].AsNumber().decimals, 2);
}

TEST_F(TableFiles, AnotherProgramReadsWhatIsWritten) {
  TableWriter writer(path_, ParseColumns("NAME:C6 PRICE:N7.2 BORN:D NOTES:M DUE:Y"), 1250);
  // dbfread passes over deleted records, so the output below has no line for this one.
  writer.Append({{"NAME", "gone"}}, true);
  // The price must come out as 1.01, rounded as the decimal it shows, though the double nearest to
  // 1.005 lies a little below it.
  writer.Append({{"NAME", "Łódź"},
                 {"PRICE", Number{1.005, 3}},
                 {"BORN", *MakeDate(1999, 12, 31)},
                 {"NOTES", "memo"},
                 {"DUE", 3}});
  writer.Close();
  EXPECT_EQ(OutputOf({"/usr/bin/python3", "-Xutf8", "-c",
                      "import dbfread, sys\nfor r in dbfread.DBF(sys.argv[1]): print(*r.values())", path_}),
            "Łódź 1.01 1999-12-31 memo 3\n");
  EXPECT_TRUE(OpenTable(path_)->IsDeleted(1));
}

TEST_F(TableFiles, ReadsFieldsAsOtherProgramsStoreThem) {
  // Blanks count as 0, a comma works as the decimal point, and asterisks, which mark a number too
  // wide for its field, read as infinity.
  const std::pair<std::string, double> numbers[] = {{"                    ", 0},
                                                    {"                -.25", -0.25},
                                                    {"1.5E+3              ", 1500},
                                                    {"               12,75", 12.75},
                                                    {"1234567890123456.789", 1234567890123456.789},
                                                    {"********************", HUGE_VAL}};
  for (const auto& [bytes, number] : numbers) EXPECT_EQ(Stored("N:N20.3", bytes).AsDouble(), number) << bytes;
  EXPECT_EQ(Stored("C:C4", "ab\0\0"s), Value("ab  "));
  EXPECT_EQ(Stored("L:L", "y"), Value(true));
  EXPECT_EQ(Stored("D:D", "00000000"), Value(Date{}));
  // A time is stored as a Julian day and the milliseconds since midnight, and 999 of them are
  // rounded to a full second.
  EXPECT_EQ(Stored("T:T", LittleEndianBytes(2440588, 4) + LittleEndianBytes(999, 4)),
            Value(DateTime{2440588 * DateTime::kSecondsPerDay + 1}));
}

TEST_F(TableFiles, AnOldTablePointsToItsMemosWithDigits) {
  WriteTable(path_, "NOTES:M", {{"old memo"}});
  // This replaces only the table, and the memo file written above stays. The digits name block 8,
  // which at 64 bytes a block is byte 512, where the first memo starts. The patches then change
  // the file's type byte and turn the character column into a memo column.
  WriteTable(path_, "NOTES:C10", {{"         8"}});
  Patch(path_, 0, "\xF5");
  Patch(path_, 32 + 11, "M");
  EXPECT_EQ(Record(1)[0], Value("old memo"));
}

TEST_F(TableFiles, RecordsAreRightInAnyOrderOfReading) {
  constexpr int kCount = 3000;
  Rows rows;
  for (int i = 1; i <= kCount; ++i) rows.push_back({"", i, std::to_string(i)});
  WriteTable(path_, "FILL:C30 ID:N6 NOTES:M", rows);
  const auto table = OpenTable(path_);
  for (const int stride : {1, 1237, kCount - 1}) {
    for (int i = 0; i < kCount; ++i) {
      // 3000 has no common factor with 1, 1237 or 2999, so each round reads every record once: in
      // order, scattered, and, after record 1, from 3000 down to 2.
      const int record = i * stride % kCount + 1;
      ASSERT_EQ(table->Read(record, 1), Value(record));
      ASSERT_EQ(table->Read(record, 2), Value(std::to_string(record)));
    }
  }
}

TEST_F(TableFiles, DamageGivesAnErrorThatNamesTheFile) {
  // Record 1 starts at 392. After its deletion flag come N at +1, D at +4 and the memo pointer at
  // +12.
  const size_t record = 32 + 3 * 32 + 1 + 263;
  // Offsets 4, 8 and 10 of the table hold the record count, the header length and the record
  // length. A header length of 0x50 is 80, which ends inside the second column description, before
  // the end mark.
  const struct {
    std::string file;
    size_t offset;
    std::string bytes, message;
  } cases[] = {
      {"data.dbf", 0, "%", "data.dbf: not a table"},
      {"data.dbf", 4, "\xFF\xFF\xFF\xFF", "data.dbf: the file is cut short"},
      {"data.dbf", 8, "\x10\0"s, "data.dbf: the table is corrupt: its header"},
      {"data.dbf", 8, "\x50\0"s, "has no end"},
      {"data.dbf", 10, "\0\0"s, "do not fit"},
      {"data.dbf", 32 + 11, "?", "field N is of an unknown type"},
      {"data.dbf", 64 + 16, "\2", "field D has an impossible width"},
      {"data.dbf", record + 1, "1x2", "data.dbf: record 1, field N"},
      {"data.dbf", record + 4, "20230231", "data.dbf: record 1, field D"},
      {"data.dbf", record + 12, "\xFF\xFF\xFF\x7F", "data.fpt: a memo pointer points past its end"},
      {"data.dbf", record + 12, "\1", "data.fpt: a memo lies in the file's header"},
      {"data.fpt", 6, "\0\0"s, "data.fpt: the memo file is corrupt"},
      {"data.fpt", 516, "\xFF\xFF\xFF\xFF", "data.fpt: the file is cut short"},
  };
  for (const auto& damage : cases) {
    WriteTable(path_, "N:N3 D:D M:M", {{1, Date{}, "memo"}});
    Patch(folder_ / damage.file, damage.offset, damage.bytes);
    EXPECT_THAT([&] { Record(1); }, FailsWith(damage.message));
  }
  EraseFile(folder_ / "data.fpt");
  EXPECT_THAT([&] { Record(1); }, FailsWith("data.fpt: no such file"));
}

TEST_F(TableFiles, ADatabaseGivesLongNamesTablesAndViews) {
  // Column names in the table file have at most ten characters, and the long ones come from the
  // database.
  WriteTable(path_, "CUSTOMER_N:I CUSTOMER_2:C5", {});
  const std::string databasePath = folder_ / "shop.dbc";
  WriteDatabase(databasePath, {{"All_Customers", "DATA.DBF", {"customer_number", "customer_name"}}},
                {{"mine", "SELECT 1"}, {"theirs", "SELECT 2", true}});
  EXPECT_EQ(OpenTable(path_)->FindColumn("Customer_Name"), 1U);
  const Database database(databasePath);
  EXPECT_EQ(database.FindTablePath("all_customers"), path_);
  EXPECT_FALSE(database.FindTablePath("mine"));
  EXPECT_EQ(database.FindView("MINE")->sql, "SELECT 1");
  EXPECT_FALSE(database.FindView("mine")->remote);
  EXPECT_TRUE(database.FindView("theirs")->remote);

  // A damaged database keeps the table from opening, while a database that is gone only costs the
  // long names.
  Patch(folder_ / "shop.dct", 512 + 8, "\0\0\0\0"s);
  EXPECT_THAT([&] { OpenTable(path_); }, FailsWith("shop.dbc: the database is corrupt"));
  EraseFile(databasePath);
  EXPECT_EQ(OpenTable(path_)->Columns()[1].name, "CUSTOMER_2");
}

TEST_F(TableFiles, TheWriterRefusesWhatItCannotStore) {
  TableWriter writer(path_, ParseColumns("N:N3"));
  EXPECT_THAT([&] { writer.Append({{"X", 1}}); }, FailsWith("no field X"));
  EXPECT_THAT([&] { writer.Append({{"N", "1"}}); }, FailsWith("field N: data type mismatch"));
  EXPECT_THAT([&] { writer.Append({{"N", 1000}}); }, FailsWith("field N: numeric overflow"));
  EXPECT_THAT([&] { writer.Append({{"N", Null{}}}); }, FailsWith("does not accept null"));
}

// A long table goes to the disk as it is written, not at the end, and one that is given up leaves no file.
TEST_F(TableFiles, TheWriterWritesAsItGoesAndLeavesNoTableUnfinished) {
  const std::string memoPath = folder_ / "data.fpt";
  const auto append = [](TableWriter& writer, int count) {
    for (int record = 0; record < count; ++record)
      writer.Append({{"TEXT", "x"}, {"NOTES", std::string(100, 'm')}});
  };
  {
    TableWriter writer(path_, ParseColumns("TEXT:C100 NOTES:M"));
    append(writer, 2000);
    // The writer is still open here. 2000 records of 105 bytes make 210,000, so nearly half or
    // more must already be on the disk.
    EXPECT_GT(UnfinishedSize(path_), 100'000U);
    EXPECT_GT(UnfinishedSize(memoPath), 100'000U);
  }
  EXPECT_THAT(FilesIn(folder_.Path()), testing::IsEmpty());

  TableWriter writer(path_, ParseColumns("TEXT:C100 NOTES:M"));
  append(writer, 2000);
  writer.Close();
  EXPECT_THAT([&] { append(writer, 1); }, FailsWith("data.dbf: the table is closed"));
  const auto table = OpenTable(path_);
  EXPECT_EQ(table->RecordCount(), 2000);
  EXPECT_EQ(table->Read(2000, 1), Value(std::string(100, 'm')));
}

TEST(Cursors, FitValuesToTheirColumns) {
  const auto cursor = CreateCursor(ParseColumns("C:C3 N:N6.2 I:I Y:Y T:T"));
  const Date day = *MakeDate(2020, 1, 1);
  const std::vector<Value> values{"Привет", Number{2.675, 3}, Number{-1.9, 1}, Number{0.1, 1}, day};
  cursor->Append(values);
  // 3e9 is beyond a 32-bit integer. The count of 2 below shows that the failed MoveIn added no
  // record.
  EXPECT_THAT([&] { cursor->MoveIn({"x", 1, Number{3e9}}); }, FailsWith("field I: numeric overflow"));
  cursor->MoveIn(values);
  EXPECT_EQ(cursor->RecordCount(), 2);
  // Text is cut by characters, not bytes. 2.675 is rounded to 2.68, but an integer column drops
  // the fraction, so -1.9 gives -1. Currency counts ten-thousandths, so 0.1 is 1000, and a date
  // becomes its midnight.
  const Value expected[] = {"При", Number{2.68, 2}, -1, Currency{1000}, MidnightOf(day)};
  for (const RecordNumber record : {1, 2}) {
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(cursor->Read(record, i), expected[i]) << i;
  }
  EXPECT_THAT([&] { cursor->Replace(1, 2, Number{3e9}); }, FailsWith("numeric overflow"));
  EXPECT_THAT([] { CreateCursor(ParseColumns("A:L a:L")); }, FailsWith("two fields named A"));
}

}  // namespace
}  // namespace norvex::test
