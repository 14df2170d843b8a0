/*
 * Runs whole programs against a runtime and compares what they print or the error they end in.
 * Cases are written on one line, with bars between the program lines and a semicolon after each
 * printed value. They go from source text and control flow through scopes, files and classes to
 * table commands, which work on the tables clients and orders. The last tests check sessions, the
 * place named in an error and the refusal of commands that reach beyond the program.
 */
#include "tests/platform/language/runtime_fixture.h"

namespace norvex::test {
namespace {

using Programs = RuntimeFixture;

TEST_F(Programs, SourceText) {
  // A semicolon continues even a comment, so Say(0) in the first case belongs to it. FOUR expands
  // to (1 + 1) * 2, while the quoted 'two' is left alone. The bad statement after IF .F. does no
  // harm because it is not reached. Inside TEXT neither the semicolon nor IF has a meaning of its
  // own.
  ExpectOutputs({
      {"* it's a comment ;|Say(0)|NOTE too|Say(1, ; && it's continued|'a && b')", "1;a && b;"},
      {"#DEFINE Two 1 + 1 && two|#DEFINE FOUR (two) * 2|Say(four, 'two')", "4;two;"},
      {"STOR 1 TO a, m.b|DO WHIL a < 3|a = a + 1|ENDD|Say(a, b)", "3;1;"},
      {"count = 1|text = 2|next = 3|note = 4|DIME scan[1]|scan[1] = 5|Say(count, text, next, note, scan[1])",
       "1;2;3;4;5;"},
      {"SET TALK OFF|WAIT WINDOW 'busy' NOWAIT|? 1|IF .F.|FROBNICATE (|ENDIF|Say(1)", "1;"},
      {"n = 2|TEXT TO s TEXTMERGE NOSHOW PRETEXT 1|  * <<n + 1>>;|IF|ENDTEXT|Say(s)", "* 3;\r\nIF;"},
  });
}

TEST_F(Programs, Control) {
  // A null condition counts as false. In the descending loop 7 is skipped by LOOP, and EXIT leaves
  // i at 3, which is printed last.
  ExpectOutputs({
      {"IF .NULL. THEN|Say(1)|ELSE|Say(2)|ENDIF", "2;"},
      {"FOR i = 1 TO 3|DO CASE|CASE i = 1|Say('a')|CASE i < 3|Say('b')|OTHERWISE|Say('c')|ENDCASE|ENDFOR",
       "a;b;c;"},
      {"FOR i = 9 TO 1 STEP -2|IF i = 7|LOOP|ENDIF|IF i = 3|EXIT|ENDIF|Say(i)|NEXT i|Say(i)", "9;5;3;"},
      {"ALINES(a, 'x,y', ',')|FOR EACH s AS String IN a|Say(s)|ENDFOR", "x;y;"},
      {"Say(f())|FUNCTION f|DO WHILE .T.|FOR i = 4 TO 5|RETURN i|ENDFOR|ENDDO", "4;"},
      {"TRY|ERROR 'bad'|Say(0)|CATCH WHEN .F.|Say(1)|CATCH TO e|Say(e.Message)|FINALLY|Say(2)|ENDTRY",
       "bad;2;"},
  });
}

TEST_F(Programs, ScopesAndParameters) {
  // Without DO, an argument is passed by value unless marked with @; with DO it is passed by
  // reference unless in parentheses. So x goes 1, 2, 3 and stays 3. A local is invisible to the
  // called procedure, whereas a private variable can be changed by procedures further down, as g
  // does with p.
  ExpectOutputs({
      {"LOCAL l AS Integer|p = 1|l = 1|f()|Say(p, l, TYPE('made'))|PROC f|Say(TYPE('l'))|STORE 2 TO p, l, "
       "made",
       "U;2;1;U;"},
      {"p = 1|f()|Say(p)|PROC f|PRIVATE p|Say(TYPE('p'))|g()|Say(p)|PROC g|p = 5", "U;5;1;"},
      {"ab = 1|f()|Say(ab)|PROC f|PRIVATE ALL LIKE a*|ab = 2", "1;"},
      {"f()|Say(g[2])|RELEASE g|Say(TYPE('g'))|PROC f|PUBLIC ARRAY g[2]|g[2] = 3", "3;U;"},
      {"x = 1|f(x)|Say(x)|f(@x)|Say(x)|DO f WITH x|DO f WITH (x)|Say(x)|PROC f|LPARAMETERS n|n = n + 1",
       "1;2;3;"},
      {"f(1)|FUNCTION f(a AS Number, b) AS Logical|Say(PCOUNT(), a, b)|ENDFUNC", "1;1;.F.;"},
      {"Say(f(20))|FUNCTION f|PARAMETERS n|RETURN IIF(n = 0, 0, f(n - 1) + n)", "210;"},
  });
}

TEST_F(Programs, FilesAreFoundAlongThePath) {
  // The byte 80 is read as the euro sign, while the mark at the start of lib.prg makes its text
  // UTF-8.
  WriteFile(folder_ / "Price.PRG",
            "LPARAMETERS n\r\nRETURN Sign2() + STR(n, 1)\r\nPROC Sign2\r\nRETURN '\x80'\r\n\x1A");
  WriteFile(folder_ / "wrapped.prg", "FUNCTION Wrapped(s)\nRETURN s + s");
  WriteFile(folder_ / "lib.prg", "\xEF\xBB\xBFPROC Fill(s)\ns = 'Ж'\nDEFINE CLASS Tool AS Custom\nENDDEFINE");
  EXPECT_EQ(runtime_.Evaluate("price(5) + wrapped('a')"), Value("€5aa"));
  // The procedure assigns to its parameter, and the new value comes back through this element.
  std::vector<Value> arguments(1);
  runtime_.CallProcedure(folder_ / "lib.prg", "fill", arguments);
  EXPECT_EQ(arguments[0], Value("Ж"));
  WriteFile(folder_ / "Where.prg", "Say(SYS(16) == SYS(16, 2), JUSTFNAME(SYS(16)), SYS(16, 1), SYS(16, 3))");
  ExpectOutputs({{"DO where", ".T.;Where.prg;;;"}});
  // The case that replaces the search path has to be last, since the ones before it still need
  // lib.prg to be found.
  ExpectOutputs({
      {"s = ''|DO Fill IN lib.prg WITH s|o = NEWOBJECT('tool', 'lib.prg')|Say(s, o.Class)", "Ж;Tool;"},
      {"SET PROCEDURE TO lib ADDITIVE|s = ''|Fill(@s)|Say(s)", "Ж;"},
      {"SET PATH TO a, b|SET PATH TO 'c' ADDITIVE|Say(TYPE('price(1)'))", "U;"},
  });
  EXPECT_EQ(runtime_.searchPath, "a, b;c");
}

TEST_F(Programs, Classes) {
  // The definitions follow the main program in each case. Box.Area(2) calls the inherited method
  // with its own Size, 3 * 2, and adds the Lid's 5 * 2, which makes 16. Members are created before
  // their container, so Lid reports first.
  const std::string classes =
      "|DEFINE CLASS Base AS Custom|PROTECTED hid|Size = 1 + 1|DIMENSION List[2]|List[2] = 'x'"
      "|PROCEDURE Init(ok)|Say('init ' + THIS.Name)|RETURN PCOUNT() = 0 OR ok|ENDPROC"
      "|FUNCTION Area(n)|RETURN THIS.Size * n|ENDDEFINE"
      "|DEFINE CLASS Box AS Base|Size = 3|ADD OBJECT Lid AS Base WITH Size = MAX(4, 5), Tag = 't'"
      "|FUNCTION Area(n)|RETURN DODEFAULT(n) + THIS.Lid.Area(n)"
      "|FUNCTION Lid.Owner|RETURN THIS.Parent.Name|ENDDEFINE";
  // An Init that returns false makes CREATEOBJECT give null. The last case links 20000 objects in
  // a chain, which would nest as many destructor calls if each object simply released the next.
  ExpectOutputs({
      {"o = CREATEOBJECT('box')|Say(o.Area(2), o.Lid.Owner(), o.Lid.Tag, o.List[2], o.ParentClass)" + classes,
       "init Lid;init Box;16;Box;t;x;Base;"},
      {"Say(CREATEOBJECT('base', .F.))" + classes, "init Base;.NULL.;"},
      {"o = CREATEOBJECT('base')|WITH o|.Size = .Size + 1|DIMENSION .List(3)|.List(3) = "
       ".Area(2)|ENDWITH|Say(o.List(3))" +
           classes,
       "init Base;6;"},
      {"o = CREATEOBJECT('Empty')|ADDPROPERTY(o, 'me', o)|Say(o.me.me = o, PEMSTATUS(o, 'me', 5), "
       "PEMSTATUS(o, 'x', 5))",
       ".T.;.T.;.F.;"},
      {"o = .NULL.|FOR i = 1 TO 20000|n = CREATEOBJECT('Empty')|ADDPROPERTY(n, 'link', o)|o = n|ENDFOR", ""},
  });
  // The leading RETURN ends the main program at once, so a second method must be noticed while the
  // classes are read, not when one is used.
  ExpectFailures({{"o = CREATEOBJECT('base')|o.Sise = 1" + classes, "class Base has no property SISE"},
                  {"= CREATEOBJECT('WScript.Shell')", "no class WScript.Shell"},
                  {"RETURN|DEFINE CLASS Twice AS Custom|PROCEDURE Init|ENDPROC|FUNC INIT|ENDFUNC|ENDDEFINE",
                   "line 5 (FUNC INIT): the class Twice has a second method INIT"},
                  {"RETURN|DEFINE CLASS Lidded AS Custom|ADD OBJECT Lid AS Custom|PROC Lid.Init|ENDPROC"
                   "|PROC lid.init|ENDPROC|ENDDEFINE",
                   "the class Lidded has a second method lid.init"}});
}

TEST_F(Programs, TableCommands) {
  // The clients are Cy, Ann and Bob with the ids 1 to 3. Orders has four records: 2 and 4 belong
  // to client 1, 1 and 3 to client 3. Client 2 has none, so its line in the SET SKIP case is 25,
  // the position past the end. The null amount of record 4 is left out of the average: 90 / 3 is
  // 30.
  const std::string names = "|SCAN|Say(name)|ENDSCAN";
  ExpectOutputs({
      {"USE clients IN 0 ALIAS c|f = 'orders'|USE (f) IN 0 SHARED|SELE orders|Say(ALIAS())|USE IN c|USE IN "
       "SELECT('c')|Say(USED('c'))",
       "ORDERS;.F.;"},
      {"USE clients|GO BOTTOM|SKIP -1|Say(id)|GO 3 IN clients|SKIP|Say(EOF())", "2;.T.;"},
      {"USE clients|INDEX ON name TAG n FOR id > 1|SET ORDER TO n DESC" + names +
           "|SET ORDER TO 0|SET FILTER TO id < 3" + names,
       "Bob;Ann;Cy;Ann;"},
      {"USE clients|INDEX ON name TO n|SEEK 'B'|Say(id)|SEEK('A', 'clients')|Say(id)", "3;2;"},
      {"USE orders|LOCATE FOR client = 1|DO WHILE FOUND()|Say(RECNO())|CONTINUE|ENDDO|Say(EOF())",
       "2;4;.T.;"},
      {"USE clients|GO 2|SCAN WHILE id < 3|Say(id)|SELECT 0|ENDSCAN|GO TOP|SCAN NEXT 2|ENDSCAN|Say(id)",
       "2;2;"},
      {"USE orders|INDEX ON client TAG c|SELECT 0|USE clients|SET RELATION TO id INTO orders|SET SKIP TO "
       "orders"
       "|SCAN|Say(STR(id, 1) + STR(RECNO('orders'), 1))|ENDSCAN",
       "12;14;25;31;33;"},
      {"USE orders|SUM amount, 1 TO a, b FOR client = 3|COUNT FOR amount > 10 TO c|Say(a, b, c, _TALLY)",
       "70.00;2;2;2;"},
      {"USE orders|CALCULATE CNT(), AVG(amount), MIN(amount), MAX(amount), STD(client) TO ARRAY r|Say(r[1], "
       "r[2], r[3], r[4], r[5])",
       "4;30.00;10.00;60.00;1.00;"},
      {"t = 'orders'|SELECT * ;|FROM &t|CREATE CURSOR c (n I)|INSERT INTO c VALUES (1)",
       "SELECT *  FROM orders;CREATE CURSOR c (n I);INSERT INTO c VALUES (1);"},
  });
  // REPLACE and APPEND are allowed on a cursor, so they are tried on this one instead of a table
  // from the folder.
  runtime_.Session().Open(CreateCursor(ParseColumns("N:I S:M")), "work", 5);
  EXPECT_EQ(Output("SELECT work|APPEND BLANK|APPEND BLANK|REPLACE n WITH 5, s WITH 'a'|REPLACE ALL s WITH "
                   "STR(n, 1) ADDITIVE|SCAN|Say(s)|ENDSCAN"),
            "0;a5;");
}

TEST_F(Programs, SettingsBelongToTheirSession) {
  const std::string show = "Say({^2021-03-07 14:05}, TRANSFORM(1234.5, '9,999.9'), .NULL.)";
  // The settings are changed in a new session; going back to session 1 must show the defaults
  // again.
  runtime_.SwitchSession(runtime_.CreateSession());
  EXPECT_EQ(Output("SET DATE TO GERM|SET CENT ON|SET HOURS TO 24|SET POINT TO ','|SET SEPARATOR TO ' '|SET "
                   "NULLDISPLAY TO '-'|" +
                   show),
            "07.03.2021 14:05:00;1 234,5;-;");
  EXPECT_EQ(Output("SET DATASESSION TO 1|" + show), "03/07/21 02:05:00 PM;1,234.5;.NULL.;");
}

TEST_F(Programs, FaultsNameTheirPlace) {
  // A low limit lets the endless loops below end quickly. CATCH must not hold that error, or the
  // outer loop would start the inner one again.
  runtime_.stepLimit = 1000;
  ExpectFailures({
      {"f()|PROC f|IF .T.||FROBNICATE x|ENDIF", "program, line 5 (FROBNICATE x): unknown statement"},
      {"DO CASE|CASE .F.|CASE 1|ENDCASE", "line 3 (CASE 1): data type mismatch"},
      {"RETURN|IF .T.|FOR i = 1 TO 2|ENDIF", "line 3 (FOR i = 1 TO 2): ENDFOR is missing"},
      {"ENDIF", "line 1 (ENDIF)"},
      {"TEXT|a", "ENDTEXT is missing"},
      {"f(1, 2)|PROC f(a)", "too many arguments"},
      {"SET NEAR ON", "not supported"},
      {"USE nothing", "table nothing.dbf does not exist"},
      {"USE clients|SCAN|USE|ENDSCAN", "no table is open"},
      {"DO WHILE .T.|TRY|DO WHILE .T.|ENDDO|CATCH|ENDTRY|ENDDO", "does not come to an end"},
      {"USE clients|SCAN|GO TOP|ENDSCAN", "does not come to an end"},
  });
  EXPECT_EQ(Output("Say(TYPE('1 +'))"), "U;");
}

TEST_F(Programs, NothingOutsideTheReportIsTouched) {
  const std::string before = ReadFile(folder_ / "orders.dbf");
  ExpectFailures({
      {"RUN touch x", "cannot start programs"},
      {"! touch x", "cannot start programs"},
      {"DECLARE INTEGER Beep IN kernel32", "load libraries"},
      {"SET LIBRARY TO tools", "load libraries"},
      {"DO tool.exe", "only the source of programs"},
      {"ERASE " + (folder_ / "orders.dbf"), "change files"},
      {"USE orders|DELETE ALL", "change files"},
      {"USE orders|REPLACE amount WITH 1", "cursor"},
      {"USE orders|APPEND BLANK", "cursor"},
  });
  // Indexing is permitted, but the tag may not be written beside the table or change it.
  Output("USE orders|INDEX ON client TAG c");
  EXPECT_EQ(ReadFile(folder_ / "orders.dbf"), before);
  EXPECT_THAT(FilesIn(folder_.Path()), testing::Not(testing::Contains(testing::HasSubstr("orders.c"))));
}

}  // namespace
}  // namespace norvex::test
