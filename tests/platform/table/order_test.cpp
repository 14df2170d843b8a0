/*
 * Tests the orders of a work area: tags read from an index file beside the table, and orders built
 * from formulas. OpenIndexed writes a table and an index whose entries are spelled out by hand, so
 * the two need not agree, and the tests then walk, seek or edit and compare record numbers. The
 * formulas made by FieldNamed count their runs in evaluations_, which shows whether a seek used
 * stored keys or computed them.
 */
#include "platform/table/bytes.h"
#include "platform/table/calendar.h"
#include "tests/platform/table/session_fixture.h"

namespace norvex::test {
namespace {

using namespace std::string_literals;

class Orders : public SessionFixture {
 protected:
  WorkArea& OpenIndexed(const std::string& columns, const Rows& rows, const std::vector<IndexTag>& tags) {
    WriteTable(path_, columns, rows, 1251);
    WriteIndex(path_, tags);
    return session_.Open(OpenTable(path_), "data", 1);
  }

  WorkArea& OpenNames() {
    // Entries stand in key order and, for equal keys, in record order. 0xDF is Я in code page
    // 1251.
    const std::vector<IndexTag::Entry> all = {
        {"Al  ", 3}, {"Alma", 1}, {"Bo  ", 2}, {"Bo  ", 5}, {"\xDF   ", 4}};
    // ONCE lacks record 5, the second Bo. SOME lacks it too, although 5 > 2, so a walk that gives
    // 3, 4 shows that the stored entries decide and the condition is not evaluated.
    return OpenIndexed(
        "NAME:C4", {{"Alma"}, {"Bo"}, {"Al"}, {"Я"}, {"Bo"}},
        {{"UP", "name", all},
         {.name = "DOWN", .expression = "name", .entries = all, .descending = true},
         {.name = "ONCE", .expression = "name", .entries = {all[0], all[1], all[2], all[4]}, .unique = true},
         {"SOME", "name", {all[0], all[4]}, "RECNO() > 2"},
         {"NONE", "name", {}, ".F."}});
  }
};

TEST_F(Orders, StoredTagsAreWalkedBothWays) {
  WorkArea& area = OpenNames();
  const std::pair<std::string, Records> cases[] = {{"up", {3, 1, 2, 5, 4}},
                                                   {"down", {4, 5, 2, 1, 3}},
                                                   {"once", {3, 1, 2, 4}},
                                                   {"some", {3, 4}},
                                                   {"none", {}},
                                                   {"", {1, 2, 3, 4, 5}}};
  for (const auto& [tag, records] : cases) {
    area.SetOrder(tag);
    EXPECT_EQ(Walk(area), records) << tag;
  }
  // The second argument overrides the direction stored with the tag, so DOWN walks like UP.
  area.SetOrder("down", false);
  EXPECT_EQ(Walk(area), cases[0].second);
  EXPECT_EQ(area.Tags()[3].forExpression, "RECNO() > 2");
  EXPECT_THAT([&] { area.SetOrder("other"); }, FailsWith("data.dbf has no index tag OTHER"));
}

TEST_F(Orders, SkippingFromARecordThatTheTagLeavesOutStartsAtItsKey) {
  WorkArea& area = OpenNames();
  area.SetOrder("once");
  // Record 5 has the key Bo and would stand right after record 2, the Bo that ONCE kept. One step
  // forward is therefore 4 and one step back is 2.
  for (const auto& [count, record] : {std::pair{1, 4}, {-1, 2}}) {
    area.GoTo(5);
    area.Skip(count);
    EXPECT_EQ(area.RecNo(), record);
  }
}

TEST_F(Orders, TextSeeksFollowTheExactSettingInStoredAndBuiltTags) {
  WorkArea& area = OpenNames();
  area.AddOrder({"built", FieldNamed("name")});
  const struct {
    const char* key;
    // A loose seek takes the first key that begins with the text, so Al finds record 3 before
    // Alma. An exact one wants the whole key, trailing blanks aside, so Alm finds nothing.
    RecordNumber loose, exact;
  } cases[] = {{"Al", 3, 3}, {"Alm", 1, 0}, {"B", 2, 0}, {"Bo      ", 2, 2}, {"Almas", 0, 0},
               {"Я", 4, 4},  {"", 3, 0},    {"C", 0, 0}, {"A ", 0, 0}};
  for (const char* tag : {"up", "built"}) {
    evaluations_ = 0;
    for (const auto& [key, loose, exact] : cases) {
      session_.settings.exact = false;
      EXPECT_EQ(Sought(area, key, tag), loose) << tag << key;
      session_.settings.exact = true;
      EXPECT_EQ(Sought(area, key, tag), exact) << tag << key;
    }
    // Nine keys sought twice make 18 seeks per tag, with at most one key computed.
    EXPECT_LE(evaluations_, 1);
    EXPECT_THAT([&] { area.Seek(1, tag); }, FailsWith("data type mismatch"));
  }
  EXPECT_EQ(Sought(area, "Bo", "down"), 5);
  EXPECT_EQ(area.Order(), "BUILT");
}

TEST_F(Orders, SeeksUseTheStoredKeysOfEveryDocumentedType) {
  const auto tag = [](const char* name, std::string first, std::string second) {
    return IndexTag{.name = name, .expression = name, .entries = {{first, 2}, {second, 1}}, .filler = '\0'};
  };
  // Stored keys sort as plain bytes. An integer has its sign bit flipped, so -1 is 7F FF FF FF and
  // comes before 256, which is 80 00 01 00. In the nullable column 80 goes in front, and null is
  // all zeros and comes first.
  WorkArea& area =
      OpenIndexed("I:I N:N4.1 D:D L:L Z:I?",
                  {{256, Number{2.5, 1}, *MakeDate(1970, 1, 1), true, 1}, {-1, -1, Date{}, false, Null{}}},
                  {tag("I", "\x7F\xFF\xFF\xFF", "\x80\0\1\0"s),
                   tag("N", BigEndianBytes(0x400FFFFFFFFFFFFF, 8), BigEndianBytes(0xC004000000000000, 8)),
                   tag("D", BigEndianBytes(0x8000000000000000, 8), BigEndianBytes(0xC1429EC600000000, 8)),
                   tag("L", "F", "T"), tag("Z", "\0\0\0\0\0"s, "\x80\x80\0\0\1"s)});
  for (const Column& column : area.GetTable().Columns()) {
    evaluations_ = 0;
    for (const RecordNumber record : {1, 2}) {
      const Value key = area.GetTable().Read(record, *area.GetTable().FindColumn(column.name));
      EXPECT_EQ(Sought(area, key, column.name), record) << column.name;
    }
    EXPECT_EQ(evaluations_, 1) << column.name;
  }
  // A key that the integer column cannot hold is not found, rather than rounded to 256 or reported
  // as an error.
  for (const Value& key : {Value(Number{256.5, 1}), Value(Number{1e300}), Value(Null{})})
    EXPECT_EQ(Sought(area, key, "I"), 0);
}

TEST_F(Orders, KeysThatCannotBeReproducedAreComputedOnce) {
  // The stored keys of these tags give only the order of the records, so the first seek in each
  // has to compute the real keys from the fields. Later seeks reuse them.
  WorkArea& area = OpenIndexed("NAME:C2 DUE:Y", {{"b", 3}, {"Ab", 1}, {"aa", 2}},
                               {{"NAME", "name", {{"1111", 3}, {"1122", 2}, {"2200", 1}}, "", "GENERAL"},
                                {"DUE", "due", {{"1", 2}, {"2", 3}, {"3", 1}}}});
  EXPECT_EQ(Sought(area, "A", "name"), 3);
  EXPECT_EQ(Sought(area, 2, "due"), 3);
  evaluations_ = 0;
  EXPECT_EQ(Sought(area, "B", "name"), 1);
  EXPECT_EQ(Sought(area, "c", "name"), 0);
  EXPECT_EQ(Sought(area, Currency{10000}, "due"), 2);
  EXPECT_EQ(evaluations_, 0);
}

TEST_F(Orders, ABuiltOrderFollowsTheChangesOfItsCursor) {
  WorkArea& area =
      OpenCursor("c", "N:N4? SHOWN:L", {{5, true}, {-2, true}, {Null{}, true}, {5, true}, {0, false}});
  area.AddOrder({.tag = "once", .key = FieldNamed("n"), .descending = true, .unique = true});
  // Record 4 repeats the 5 of record 1 and is left out. Null is the lowest key and so comes last
  // when descending.
  EXPECT_EQ(Walk(area), (Records{1, 5, 2, 3}));
  area.AddOrder({"shown", FieldNamed("n"), FieldNamed("shown")});
  EXPECT_EQ(Walk(area), (Records{3, 2, 1, 4}));
  area.AppendBlank();
  area.Replace(1, true);
  area.Replace(0, -9);
  area.GoTo(1);
  area.Replace(1, false);
  EXPECT_EQ(Walk(area), (Records{3, 6, 2, 4}));
  // This order was not in control during the changes, yet it has taken in record 6 with its key
  // -9.
  area.SetOrder("once");
  EXPECT_EQ(Walk(area), (Records{1, 5, 2, 6, 3}));
}

TEST_F(Orders, ADamagedIndexGivesAnErrorThatNamesIt) {
  constexpr size_t kTag = 2048;
  constexpr size_t kRoot = kTag + 1024;
  constexpr size_t kLeaf = kRoot + 512;
  // kTag holds the position of the root: with its low byte set to 1 it is 3073, which is no start
  // of a node. kLeaf + 8 links to the next leaf: it loops when it points to kLeaf itself and loses
  // entries when it is FF FF FF FF.
  const struct {
    size_t offset;
    std::string bytes, message;
  } cases[] = {
      {kTag, LittleEndianBytes(1 << 30, 4), "the file is cut short"},
      {kTag, "\1", "the index is corrupt: a pointer"},
      {kTag + 12, "\xFF\xFF", "the index is corrupt: a key length"},
      {kRoot + 12 + 1 + 4, BigEndianBytes(kRoot, 4), "the index is corrupt: its nodes form a loop"},
      {kLeaf + 8, LittleEndianBytes(kLeaf, 4), "the index is corrupt: its nodes form a loop"},
      {kLeaf + 8, "\xFF\xFF\xFF\xFF", "the index is corrupt: tag K does not match"},
      {kLeaf + 2, "\xFF\xFF", "the index is corrupt: a leaf"},
      {kLeaf + 24, "\x09", "the index is corrupt: tag K does not match"},
      {kLeaf + 24 + 4, "\x09", "the index is corrupt: a key does not fit"},
  };
  for (const auto& [offset, bytes, message] : cases) {
    WorkArea& area = OpenIndexed("K:C1", {{"a"}, {"b"}, {"c"}}, {{"K", "k", {{"a", 1}, {"b", 2}, {"c", 3}}}});
    Patch(folder_ / "data.CDX", offset, bytes);
    EXPECT_THAT([&] { area.SetOrder("k"); }, FailsWith("data.CDX: " + message));
    // A failed SetOrder leaves the area usable in record order.
    EXPECT_EQ(Walk(area), (Records{1, 2, 3}));
  }
}

}  // namespace
}  // namespace norvex::test
