// The real tables beside the repository, read against an independent reader and walked in every order they
// carry. They are not part of the repository: without them these tests are reported as skipped.
#include <filesystem>
#include <set>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/language/runtime.h"
#include "platform/table/calendar.h"
#include "platform/table/data_session.h"
#include "platform/text/strings.h"
#include "tests/support/table_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

// The macro and the path are joined as adjacent string literals, so the macro must expand to a
// literal that ends in a slash, as its use for the Python script below also needs.
const std::string kSamples = NORVEX_SOURCE_DIR "../shared/samples";

// An absent folder and one without tables both give an empty list, which SetUp() turns into a skip
// instead of a failure.
std::vector<std::string> FindSampleTables() {
  std::vector<std::string> tables;
  if (!std::filesystem::is_directory(kSamples)) return tables;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSamples)) {
    const std::string path = entry.path().string();
    for (const std::string_view extension : {"dbf", "dbc", "frx"}) {
      // The comparison ignores case, so CLIENTS.DBF counts as well. The three extensions differ,
      // so a path is added once at most.
      if (EqualsIgnoringCase(ExtensionOf(path), extension)) tables.push_back(path);
    }
  }
  // A directory is iterated in no specified order. Sorting makes failures come in the same order
  // on each run.
  std::ranges::sort(tables);
  return tables;
}

// As Python's json.dumps() writes a text with ensure_ascii off.
std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 on is negative and would pass for a control character
    // below. As unsigned it goes out unchanged, which keeps UTF-8 text readable.
    const auto byte = static_cast<unsigned char>(c);
    // The two texts run in parallel: the place of a character in the first is the place of its
    // letter in the second. A line feed is found at 2, where the second holds n, so it becomes a
    // backslash and n.
    constexpr std::string_view kEscaped = "\"\\\n\r\t\b\f";
    constexpr std::string_view kEscapes = "\"\\nrtbf";
    if (const size_t escape = kEscaped.find(c); escape != std::string_view::npos) {
      out += {'\\', kEscapes[escape]};
    } else if (byte < 0x20) {
      out += fmt::format("\\u{:04x}", byte);
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) out += fmt::format("{:02x}", static_cast<unsigned char>(c));
  return out;
}

// Day number 0 is the empty date and gives an empty text. Any other date gives eight digits, such
// as 20210307.
std::string CivilText(Date date) {
  const CivilDate civil = ToCivil(date);
  return date.julianDay == 0 ? "" : fmt::format("{:04}{:02}{:02}", civil.year, civil.month, civil.day);
}

// Division rounds towards zero, so the sign stays with the whole part and the fraction is printed
// without it. At a scale of 10000, -125001 units are -12 and -5001, written -12.5001. For -5001
// units the whole is 0 and loses the sign, which is then put in front by hand.
std::string CurrencyText(const Value& value) {
  const int64_t units = value.AsCurrency().units;
  const int64_t whole = units / Currency::kScale;
  const int64_t part = units % Currency::kScale;
  return fmt::format("{}{}.{:04}", units < 0 && whole == 0 ? "-" : "", whole, part < 0 ? -part : part);
}

// The text that read_table.py writes for the same field.
std::string TextOf(const Value& value, const Column& column) {
  // Nulls and binary values are settled before the switch, because the accessors there expect a
  // value of the column's own kind.
  if (value.IsNull()) return ".NULL.";
  if (value.Is(Value::Type::kBinary)) return Hex(value.AsBinary().bytes);
  switch (column.type) {
    case FieldType::kCharacter:
    // The length of 2 is given because the set of characters to trim holds a zero byte, at which a
    // plain literal would end.
    case FieldType::kVarchar: return std::string(TrimRight(value.AsText(), std::string_view(" \0", 2)));
    case FieldType::kMemo: return value.AsText();
    case FieldType::kNumeric:
    case FieldType::kFloat: return fmt::format("{:.{}f}", value.AsDouble(), column.decimals);
    case FieldType::kInteger: return fmt::format("{}", static_cast<int64_t>(value.AsDouble()));
    // Seventeen significant digits tell any two doubles apart, so 0.1 is written as
    // 0.10000000000000001.
    case FieldType::kDouble: return fmt::format("{:.17g}", value.AsDouble());
    case FieldType::kCurrency: return CurrencyText(value);
    case FieldType::kDate: return CivilText(value.AsDate());
    case FieldType::kDateTime: {
      // The remainder is the time of day. For 14:05:09 it is 50709: 50709 / 3600 is 14, 845 % 60
      // is 5 and 50709 % 60 is 9.
      const int64_t seconds = value.AsDateTime().seconds % DateTime::kSecondsPerDay;
      const std::string day = CivilText(DateOf(value.AsDateTime()));
      return day.empty()
                 ? ""
                 : fmt::format("{}{:02}{:02}{:02}", day, seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    case FieldType::kLogical: return value.AsLogical() ? "T" : "F";
    default: return "unread type " + std::string(1, static_cast<char>(column.type));
  }
}

// Each record becomes one line in the form of a JSON array: the deletion mark first, then the
// fields as texts. Deleted records are listed too, and record numbers start at 1 while columns
// start at 0.
std::vector<std::string> RecordsAsNorvexReadsThem(const std::string& path) {
  const auto table = OpenTable(path);
  std::vector<std::string> records;
  for (RecordNumber number = 1; number <= table->RecordCount(); ++number) {
    std::string line = table->IsDeleted(number) ? "[\"*\"" : "[\" \"";
    for (size_t column = 0; column < table->Columns().size(); ++column)
      line += ", " + Json(TextOf(table->Read(number, column), table->Columns()[column]));
    records.push_back(line + "]");
  }
  return records;
}

std::vector<std::string> RecordsAsDbfreadReadsThem(const std::string& path) {
  // The option -B keeps Python from leaving compiled files in the source tree.
  const std::string out =
      OutputOf({"/usr/bin/python3", "-B", NORVEX_SOURCE_DIR "tests/platform/language/read_table.py", path});
  std::vector<std::string> records;
  for (const std::string_view line : SplitLines(out)) {
    if (!line.empty()) records.emplace_back(line);
  }
  return records;
}

// Tables of every type, nulls, lengths and memos that are not in the samples.
TEST(TablesOfEveryType, ReadAsAnIndependentReaderReadsThem) {
  const TemporaryFolder folder;
  const std::string path = folder / "types.dbf";
  const Date day = MakeDate(2021, 3, 7).value();
  const DateTime moment{int64_t{day.julianDay} * DateTime::kSecondsPerDay + 14 * 3600 + 5 * 60 + 9};
  // The first row fills every column, the second holds nulls, zeros and empty values, and the
  // third fills its first fields to their full width and stops after four. Binary values with a
  // zero byte inside are built with an explicit length, or they would end there.
  WriteTable(
      path,
      "NAME:C8 NOTE:V10? RAW:Q4? AMOUNT:N8.2? RATE:F10.3 BORN:D? SEEN:T? PAID:L? MEMO:M? PIC:G COUNT:I "
      "PRICE:Y SIZE:B BLOB:W",
      {{"Ann", "short", Binary{"\x01\x02"}, Number{-12.5, 2}, Number{1.25, 3}, day, moment, true,
        "Съешь\r\nещё", Binary{std::string("GIF89a\x01\x00", 8)}, -7, Currency{-125001}, Number{0.1, 0},
        Binary{std::string("b\0b", 3)}},
       {"", Null{}, Null{}, Null{}, Number{0, 3}, Null{}, Null{}, Null{}, Null{}, Binary{}, 0, Currency{},
        Number{1e300, 0}, Binary{}},
       {"full len", "ten chars!", Binary{"\xFF\xFE\xFD\xFC"}, Number{99999.99, 2}}},
      1251);
  EXPECT_EQ(RecordsAsNorvexReadsThem(path), RecordsAsDbfreadReadsThem(path));
}

class SampleTables : public testing::Test {
 protected:
  void SetUp() override {
    tables_ = FindSampleTables();
    if (tables_.empty()) GTEST_SKIP() << "there are no sample tables in " << kSamples;
  }

  std::vector<std::string> tables_;
};

TEST_F(SampleTables, EveryRecordReadsAsAnIndependentReaderReadsIt) {
  for (const std::string& path : tables_) {
    SCOPED_TRACE(path);
    const auto ours = RecordsAsNorvexReadsThem(path);
    const auto theirs = RecordsAsDbfreadReadsThem(path);
    // The loop below indexes both lists by the length of ours, so a difference in length has to
    // end the test here.
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t record = 0; record < ours.size(); ++record)
      EXPECT_EQ(ours[record], theirs[record]) << record + 1;
  }
}

// Every stored order is walked from the top and back from the end, and must list the records that the same
// order, built anew from its expressions, lists.
TEST_F(SampleTables, EveryTagIsWalkedBothWaysAsItsExpressionOrdersTheRecords) {
  int tagsWalked = 0;
  for (const std::string& path : tables_) {
    Runtime runtime;
    WorkArea& area = runtime.Session().Open(OpenTable(path), "sample");
    runtime.Session().Select(area.Number());
    for (const TagInfo& tag : area.Tags()) {
      SCOPED_TRACE(path + " " + tag.name);
      // Leaves the area in the given order and returns its records from first to last. The way
      // back starts past the last record, so it steps before it reads, and it inserts at the
      // front: 2, 1, 3 read backwards is kept as 3, 1, 2, ready to compare with the way forward.
      const auto walk = [&](std::string_view order) {
        area.SetOrder(order);
        std::vector<RecordNumber> forward;
        std::vector<RecordNumber> backward;
        for (area.GoTop(); !area.Eof(); area.Skip(1)) forward.push_back(area.RecNo());
        for (area.Skip(-1); !area.Bof(); area.Skip(-1)) backward.insert(backward.begin(), area.RecNo());
        EXPECT_EQ(backward, forward);
        return forward;
      };
      const auto stored = walk(tag.name);
      // The running count makes the name differ from those of the orders already added to the same
      // area.
      const std::string builtName = fmt::format("BUILT{}", tagsWalked);
      OrderDefinition built{.tag = builtName,
                            .key = runtime.MakeFormula(tag.keyExpression),
                            .descending = tag.descending,
                            .unique = tag.unique};
      if (!tag.forExpression.empty()) built.condition = runtime.MakeFormula(tag.forExpression);
      area.AddOrder(std::move(built));
      EXPECT_EQ(stored, walk(builtName));
      // A set drops repeats, so equal sizes mean that no record is listed twice.
      EXPECT_EQ(stored.size(), std::set(stored.begin(), stored.end()).size());
      ++tagsWalked;
    }
  }
  // Without this, samples that carry no tags would pass with nothing compared.
  EXPECT_GT(tagsWalked, 0);
}

}  // namespace
}  // namespace norvex::test
