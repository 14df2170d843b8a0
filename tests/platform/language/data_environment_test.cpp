/*
 * Runs generated programs that define a data environment, and checks which tables are open
 * afterwards, how they are ordered and related, and in which order events fire. Create writes the
 * program, runs it and hands back the object. Said returns what the program's Say calls have
 * gathered since it was last asked, and Output runs more lines in the same runtime, against the
 * tables the environment opened.
 */
#include "platform/language/object.h"
#include "tests/platform/language/runtime_fixture.h"

namespace norvex::test {
namespace {

class DataEnvironments : public RuntimeFixture {
 protected:
  DataEnvironments() {
    // Each key is paired with its record number, so by name the records come as 2, 3, 1. In the
    // orders, clients 1 and 3 have two records each.
    WriteIndex(folder_ / "Clients.DBF", {{"NAME", "name", {{"Ann  ", 2}, {"Bob  ", 3}, {"Cy   ", 1}}}});
    WriteIndex(folder_ / "orders.dbf",
               {{"CLIENT", "STR(client,1)", {{"1", 2}, {"1", 4}, {"3", 1}, {"3", 3}}}});
    // Gives orders.dbf a long name and long field names, which are known only when it is opened
    // through the database. The flag on the last view makes it a remote one.
    WriteDatabase(folder_ / "shop.dbc", {{"all orders", "orders.dbf", {"client", "amount_in_euro"}}},
                  {{"recent", "SELECT 1"}, {"far", "SELECT 2", true}});
  }

  // Each member is its base class and then its lines. `init` follows the opening of the tables.
  Value Create(const std::vector<std::string>& members, const std::string& lines = "",
               const std::string& init = "") {
    // A bar stands for a line break until the whole text is put together, so no part passed in may
    // use one for anything else.
    std::string program = "PROCEDURE CreateDE|LPARAMETERS toHook|toHook = CREATEOBJECT('_E')|";
    std::string added;
    for (size_t i = 0; i < members.size(); ++i) {
      program += fmt::format("DEFINE CLASS _M{} AS {}|ENDDEFINE|", i, members[i]);
      added += fmt::format("ADD OBJECT Member{0} AS _M{0}|", i);
    }
    program += fmt::format(
        "DEFINE CLASS _E AS DataEnvironment|{}{}|PROCEDURE Init|IF "
        "THIS.AutoOpenTables|THIS.OpenTables()|ENDIF|{}|ENDDEFINE",
        added, lines, init);
    std::ranges::replace(program, '|', '\n');
    WriteFile(folder_ / "environment.prg", program);
    // The procedure assigns the object to its parameter, and the changed argument is read back
    // from here.
    std::vector<Value> hook(1);
    runtime_.CallProcedure(folder_ / "environment.prg", "CreateDE", hook);
    return hook[0];
  }

  // The recorded folders do not exist on this host, so the tables must be found by their file
  // names, in any letter case.
  const std::string clients_ = "Cursor|Alias = 'c'|CursorSource = 'D:\\old\\clients.dbf'";
  const std::string orders_ = "Cursor|Alias = 'o'|Database = 'D:\\old\\shop.dbc'|CursorSource = 'all orders'";
};

TEST_F(DataEnvironments, OpensOrdersFiltersAndRelates) {
  Create({clients_ + "|Order = 'name DESC'|Filter = 'name <> ' + CHR(39) + 'Cy' + CHR(39)", orders_,
          "Relation|ParentAlias = 'c'|ChildAlias = 'o'|ChildOrder = 'client'|RelationalExpr = "
          "'STR(id,1)'|OneToMany = .T."});
  // Descending by name and without Cy, Bob comes before Ann. OneToMany repeats Bob for each of his
  // two orders; Ann has none and appears once with an empty amount. SCAN REST starts at the
  // current record, so opening must leave the first in order selected.
  EXPECT_EQ(Output("SCAN REST|Say(name, o.amount_in_euro)|ENDSCAN"), "Bob;10.00;Bob;60.00;Ann;0.00;");
}

TEST_F(DataEnvironments, EventsFireInOrder) {
  const auto event = [](const std::string& name) {
    return fmt::format("|PROCEDURE {0}|Say('{0}', USED('c'))|ENDPROC", name);
  };
  const auto environment =
      Create(
          {clients_ + "|PROCEDURE Init|Say('cursor', USED(THIS.Alias))|SELECT c" + event("Destroy"), orders_},
          "InitialSelectedAlias = 'o'" + event("BeforeOpenTables") + event("OpenTables") +
              event("CloseTables") + event("AfterCloseTables") + event("Destroy"),
          "Say(ALIAS())")
          .AsObject();
  // OpenTables fires before BeforeOpenTables, and the cursor's Init runs once its table is open.
  // The cursor selects c, but InitialSelectedAlias is applied later, so the last entry is O.
  EXPECT_EQ(Said(), "OpenTables;.F.;BeforeOpenTables;.F.;cursor;.T.;O;");
  EXPECT_EQ(environment->GetProperty("AutoCloseTables"), Value(true));
  environment->CallMethod(runtime_, "CloseTables");
  environment->Destroy(runtime_);
  environment->Destroy(runtime_);
  // AutoCloseTables is on, yet destroying the object after CloseTables does not fire the closing
  // events again.
  EXPECT_EQ(Said(), "CloseTables;.T.;AfterCloseTables;.F.;Destroy;.F.;Destroy;.F.;");
}

TEST_F(DataEnvironments, ItsOwnCodeSteersTheOpening) {
  const std::string cursor = clients_ + "|PROCEDURE Init|Say(USED('c'))";
  Create({cursor}, "AutoOpenTables = .F.", "Say('own')");
  // The cursor's Init fires even when nothing is opened, but then after the environment's own Init
  // and with the alias unused.
  EXPECT_EQ(Said(), "own;.F.;");
  Create({cursor}, "PROCEDURE OpenTables|NODEFAULT");
  EXPECT_EQ(Said(), ".F.;");
  Create({cursor},
         "PROCEDURE OpenTables|DODEFAULT()|Say(RECCOUNT())|PROCEDURE "
         "BeforeOpenTables|Say('before')|THIS.Member0.CursorSource = 'orders'");
  // BeforeOpenTables redirects the cursor in time, so alias c holds the four records of orders.
  EXPECT_EQ(Said(), "before;.T.;4;");
  // An Init that returns false keeps the object from being created.
  EXPECT_TRUE(Create({}, "", "RETURN .F.").IsNull());
}

TEST_F(DataEnvironments, ClosesOnlyWhatItOpened) {
  runtime_.Use("clients", "c");
  // The cursor finds c already open and leaves it open on closing. The table `own` is opened by
  // code rather than by a cursor, so it stays as well.
  Create({clients_, orders_}, "", "USE orders IN 0 ALIAS own")
      .AsObject()
      ->CallMethod(runtime_, "CloseTables");
  EXPECT_EQ(Output("Say(USED('c'), USED('o'), USED('own'))"), ".T.;.F.;.T.;");
  // Alias c still belongs to the clients table, and a cursor for another table may not take it
  // over.
  EXPECT_THAT([&] { Create({"Cursor|Alias = 'c'|CursorSource = 'orders.dbf'"}); }, FailsWith("in use"));
}

TEST_F(DataEnvironments, ViewsAndMissingSources) {
  const std::string view = "Cursor|Database = 'shop.dbc'|CursorSource = ";
  // BeforeOpenTables leaves no database selected, so the views have to be found through their own
  // Database property. The last cursor names a database that is missing, and its table opens
  // without one.
  Create({view + "'recent'", view + "'recent'|Alias = 'none'|NoDataOnLoad = .T.",
          "Cursor|Database = 'lost.dbc'|CursorSource = 'clients'"},
         "PROCEDURE BeforeOpenTables|SET DATABASE TO");
  EXPECT_EQ(Output("Say(recent.sql, RECCOUNT('none'), clients.name)"), "SELECT 1;0;Cy;");
  EXPECT_THAT([&] { Create({view + "'far'"}); }, FailsWith("remote view"));
  EXPECT_THAT([&] { Create({view + "'gone'"}); }, FailsWith("shop.dbc: no table or view gone"));
  EXPECT_THAT([&] { Create({"Cursor|CursorSource = 'D:\\gone.dbf'"}); },
              FailsWith("Member0: table D:\\gone.dbf does not exist"));
}

}  // namespace
}  // namespace norvex::test
