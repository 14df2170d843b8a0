/*
 * Tests how the record pointers of work areas move, alone and tied together by relations. The
 * Relations fixture opens three cursors and links customers to orders and orders to items, so a
 * move in the parent seeks the matching rows in its children. Names reads one letter from each
 * open area, which turns a walk over customers into short strings that show where the areas stood.
 */
#include "tests/platform/table/session_fixture.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;

using WorkAreas = SessionFixture;

TEST_F(WorkAreas, MovesHonourTheFilterAndDeletedRecordsAndStopAtTheEnds) {
  TableWriter writer(path_, ParseColumns("ID:I SHOWN:L?"));
  // Record 1 is deleted, record 3 has null in SHOWN and record 6 has false, so the filter on SHOWN
  // leaves 2, 4 and 5.
  for (int id = 1; id <= 6; ++id)
    writer.Append({{"ID", id}, {"SHOWN", id == 3 ? Value(Null{}) : Value(id != 6)}}, id == 1);
  writer.Close();
  session_.settings.deleted = true;
  WorkArea& area = session_.Open(OpenTable(path_));
  EXPECT_EQ(area.RecNo(), 2);
  area.SetFilter(FieldNamed("shown"));
  EXPECT_EQ(Walk(area), (Records{2, 4, 5}));
  EXPECT_EQ(area.RecNo(), 2);
  // A count this large must stop at end of file, one past the six records, without overflowing,
  // and the field reads as blank there.
  area.Skip(INT64_MAX);
  EXPECT_EQ(std::tuple(area.RecNo(), area.Eof(), area.Bof(), area.Field(0)),
            std::tuple(7, true, false, Value(0)));
  area.Skip(-2);
  EXPECT_EQ(area.RecNo(), 4);
  area.GoBottom();
  EXPECT_EQ(area.RecNo(), 5);
  // GoTo reaches a record that the filter hides, here the one with null.
  area.GoTo(3);
  EXPECT_EQ(area.Field(0), Value(3));
  EXPECT_THAT([&] { area.GoTo(7); }, FailsWith("record 7 of DATA is out of range"));
  EXPECT_THAT([&] { area.Replace(0, 1); }, FailsWith("only a cursor can be changed"));
  area.SetFilter(FieldNamed("id"));
  EXPECT_THAT([&] { area.GoTop(); }, FailsWith("filter \"id\" of DATA"));
}

TEST_F(WorkAreas, AliasesComeFromTheFileOrTheWorkArea) {
  const std::string path = folder_ / "my data.dbf";
  WriteTable(path, "ID:I", {});
  EXPECT_EQ(session_.Open(OpenTable(path)).Alias(), "MY_DATA");
  // The first opening has taken MY_DATA, so the alias falls back to the letter of work area 2.
  EXPECT_EQ(session_.Open(OpenTable(path)).Alias(), "B");
  EXPECT_THAT([&] { session_.Open(OpenTable(path), "my_data"); }, FailsWith("already in use"));
  const uint64_t generation = session_.Generation();
  session_.Close(1);
  EXPECT_NE(session_.Generation(), generation);
  EXPECT_EQ(session_.LowestFree(), 1);
  EXPECT_TRUE(session_.Find("b")->Eof() && session_.Find("b")->Bof());
}

class Relations : public SessionFixture {
 protected:
  Relations() {
    Relate(customers_, "name", orders_);
    Relate(orders_, "name", items_);
  }

  void Relate(WorkArea& parent, const char* key, WorkArea& child) {
    // The order must come first: without it a text key has nothing to be sought in, and
    // AddRelation fails.
    child.AddOrder({"parent", FieldNamed("parent")});
    parent.AddRelation(FieldNamed(key), child);
  }

  std::string Names() {
    std::string names;
    for (WorkArea* area : session_.OpenAreas()) names += area->Field(0).AsText();
    return names;
  }

  std::vector<std::string> AllRows() {
    return Walk(customers_, [&] { return Names(); });
  }

  WorkArea& customers_ = OpenCursor("customers", "NAME:C1", {{"A"}, {"B"}, {"C"}});
  WorkArea& orders_ =
      OpenCursor("orders", "NAME:C1 PARENT:C1", {{"p", "C"}, {"q", "A"}, {"r", "A"}, {"s", "A"}, {"t", "Z"}});
  WorkArea& items_ =
      OpenCursor("items", "NAME:C1 PARENT:C1", {{"1", "q"}, {"2", "p"}, {"3", "q"}, {"4", "s"}, {"5", "p"}});
};

TEST_F(Relations, ChildrenFollowAndOneToManyChainsVisitEveryRow) {
  // Without a one-to-many list only the first match in a child is seen: customer A has the orders
  // q, r and s, but only q shows.
  EXPECT_THAT(AllRows(), ElementsAre("Aq1", "B  ", "Cp2"));
  customers_.SetOneToMany({&orders_});
  EXPECT_THAT(AllRows(), ElementsAre("Aq1", "Ar ", "As4", "B  ", "Cp2"));
  customers_.SetOneToMany({&items_});
  EXPECT_THAT(AllRows(), ElementsAre("Aq1", "Aq3", "B  ", "Cp2", "Cp5"));
  customers_.SetOneToMany({&orders_, &items_});
  EXPECT_THAT(AllRows(), ElementsAre("Aq1", "Aq3", "Ar ", "As4", "B  ", "Cp2", "Cp5"));
  // The bottom is the last child row of the last customer, so both p and its second item 5 must be
  // reached.
  customers_.GoBottom();
  EXPECT_EQ(Names(), "Cp5");
  customers_.Skip(1);
  EXPECT_EQ(Names(), "   ");
}

TEST_F(Relations, FiltersAndDirectionsApplyAtEveryLevel) {
  customers_.SetOneToMany({&orders_});
  orders_.SetOneToMany({&items_});
  items_.SetOrder("parent", true);
  orders_.SetFilter(Formula{"not s", [&] { return orders_.Field(0) != Value("s"); }});
  // This filter runs after the orders have followed the customer, so it can ask whether any were
  // found. B has none and drops out.
  customers_.SetFilter(Formula{"has orders", [&] { return !orders_.Eof(); }});
  EXPECT_THAT(AllRows(), ElementsAre("Aq3", "Aq1", "Ar ", "Cp5", "Cp2"));
}

TEST_F(Relations, SiblingsAdvanceSideBySideAndEveryRowCanBeRestored) {
  WorkArea& calls =
      OpenCursor("calls", "NAME:C1 PARENT:C1", {{"u", "A"}, {"v", "A"}, {"w", "B"}, {"x", "B"}});
  Relate(customers_, "name", calls);
  customers_.SetOneToMany({&orders_, &items_, &calls});
  const std::vector<std::string> rows = AllRows();
  // Orders with their items and calls step together: A goes from 1 and u to 3 and v. When one side
  // runs out it shows blanks while the other goes on.
  EXPECT_THAT(rows, ElementsAre("Aq1u", "Aq3v", "Ar  ", "As4 ", "B  w", "B  x", "Cp2 ", "Cp5 "));
  for (int row = 1; row <= std::ssize(rows); ++row) {
    customers_.GoTop();
    // Skip(row) from the top lands on rows[row], and in the last round on end of file, so one step
    // back after Restore gives rows[row - 1]. The record number of customers_ alone would not be
    // enough to restore, as A has four rows.
    customers_.Skip(row);
    const WorkArea::Position position = customers_.Remember();
    customers_.GoTop();
    customers_.Restore(position);
    customers_.Skip(-1);
    EXPECT_EQ(Names(), rows[row - 1]);
  }
}

TEST_F(Relations, WithoutAnOrderTheKeyIsARecordNumber) {
  // There are three customers, so the targets 0 and 4 lead to end of file and give blanks.
  WorkArea& links = OpenCursor("links", "TARGET:I", {{3}, {0}, {1}, {4}});
  links.AddRelation(FieldNamed("target"), customers_);
  EXPECT_THAT(Walk(links, [&] { return customers_.Field(0).AsText(); }), ElementsAre("C", " ", "A", " "));
  EXPECT_THAT(
      [&] {
        links.AddRelation({"text", [] { return "A"; }}, customers_);
      },
      FailsWith("no index order"));
}

TEST_F(Relations, CannotFormACircleAndEndWithTheirChild) {
  EXPECT_THAT([&] { items_.AddRelation(FieldNamed("name"), customers_); }, FailsWith("circle"));
  customers_.SetOneToMany({&orders_, &items_});
  session_.Close(orders_.Number());
  EXPECT_EQ(Walk(customers_), (Records{1, 2, 3}));
  // items_ was reached only through orders_, so it leaves the list as well.
  EXPECT_TRUE(customers_.OneToMany().empty());
}

TEST_F(Relations, AFormulaCannotPullAwayWhatIsWaitingForIt) {
  const std::function<void()> misdeeds[] = {[&] { session_.Close(orders_.Number()); },
                                            [&] { session_.Close(items_.Number()); },
                                            [&] { session_.CloseAll(); },
                                            [&] { orders_.Skip(1); },
                                            [&] { customers_.GoTop(); },
                                            [&] { orders_.SetFilter(std::nullopt); },
                                            [&] { customers_.ClearRelations(); }};
  for (const auto& misdeed : misdeeds) {
    // GoTop on customers_ moves orders_, whose filter then runs the misdeed in the middle of that
    // move. The filter is true if the misdeed goes through, so only its refusal can cause the
    // error.
    orders_.SetFilter(Formula{"bad()", [&] { return misdeed(), true; }});
    EXPECT_THAT([&] { customers_.GoTop(); }, FailsWith("filter \"bad()\" of ORDERS"));
    EXPECT_EQ(session_.SelectedNumber(), 1);
  }
  orders_.SetFilter(std::nullopt);
  // The refused calls must leave no trace: relations and rows are as they were at the start.
  EXPECT_THAT(AllRows(), ElementsAre("Aq1", "B  ", "Cp2"));
}

}  // namespace
}  // namespace norvex::test
