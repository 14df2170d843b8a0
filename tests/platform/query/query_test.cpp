/*
 * Runs queries in the dialect against small table files and compares the rows, column types or
 * error messages with expected text. RowsOf sends each query into a cursor named result, which
 * becomes the selected work area, and Shown then reads that area from top to end; whatever selects
 * another area in between changes what is shown. Where the data are too many to list, plain loops
 * and ordered maps work out the expected rows, so their order counts as well as their values. The
 * view tests put a database over the same customers table and reach it through names such as
 * shop!in_city.
 */
#include <map>
#include <optional>

#include "tests/platform/query/shop_fixture.h"

namespace norvex::test {
namespace {

// Adds a view of a result's structure to the fixture's view of its rows, so that a test can check
// names and types apart from values.
class Queries : public ShopFixture {
 protected:
  // "NAME:C8 TOTAL:N.2": a text with its width, a number with its decimals.
  std::string ColumnsOf(const std::string& query) {
    // The result is the selected area once the query has run, so its columns can be read from
    // there. Only texts show their width, and decimals appear only above zero: a whole number is
    // "ID:I", an amount "DUE:Y.4".
    runtime_.Run(query + " INTO CURSOR result");
    std::string text;
    for (const Column& column : runtime_.Session().Selected()->GetTable().Columns()) {
      text += (text.empty() ? "" : " ") + column.name + ':' + static_cast<char>(column.type);
      if (column.type == FieldType::kCharacter) text += std::to_string(column.width);
      if (column.decimals > 0) text += '.' + std::to_string(column.decimals);
    }
    return text;
  }
};

TEST_F(Queries, TextsAreEqualUpToTheShorterOneWhereverTheyAreCompared) {
  // CODE is of varying length while NAME is padded to 8, so the padding takes part in "=". "Ash"
  // with its blanks differs from "Ashes" at the fourth character, but after TRIM the three letters
  // left are equal to its start, which is why only the TRIM join finds customer 1. "Cedar" with
  // three blanks equals the first 8 characters of "Cedar   x".
  WriteTable(folder_ / "codes.dbf", "CODE:V9", {{"É"}, {"Ashes"}, {"Bi"}, {"Cedar   x"}, {"Birch"}});
  // "==" wants the whole text but ignores padding: 'Ash' finds customer 1 and 'B' finds nobody.
  // IN, BETWEEN and joins follow "=", so one row may have several partners, as Birch has "Bi" and
  // "Birch". DISTINCT must not follow it, or those two codes would count as one and give 4.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT id FROM customers WHERE name = 'B' OR 'C' = name", "2\n3\n"},
      {"SELECT id FROM customers WHERE name == 'B' OR name == 'Ash'", "1\n"},
      {"SELECT id FROM customers WHERE name IN ('A', 'É') OR name BETWEEN 'B' AND 'B'", "1\n2\n4\n"},
      {"SELECT id, code FROM customers JOIN codes ON name = code", "2|Bi\n2|Birch\n3|Cedar   x\n4|É\n"},
      {"SELECT id FROM customers JOIN codes ON TRIM(name) = code", "1\n2\n2\n3\n4\n"},
      {"SELECT id, code FROM customers JOIN codes ON name == code", "2|Birch\n"},
      {"SELECT id FROM customers WHERE name IN (SELECT code FROM codes)", "2\n3\n4\n"},
      {"SELECT COUNT(DISTINCT code) FROM codes", "5\n"}};
  for (const auto& [query, rows] : cases) EXPECT_EQ(RowsOf(query), rows) << query;
}

// Enough rows for the hash tables to grow many times over, and for the joins and groups to take them in many
// turns, with a key that a fifth of them share, keys longer than a slot that differ only at their ends, blank
// keys and null keys; and thousands of groups.
TEST_F(Queries, JoinsAndGroupsFindEveryMatchOfManyKeysInOrder) {
  struct Line {
    int id;
    std::string code;
    std::optional<int> number;
  };
  std::vector<Line> lines;
  Rows rows;
  for (int id = 0; id < 600; ++id) {
    Line& line = lines.emplace_back(Line{id, fmt::format("a key longer than its slot {}", id % 150)});
    if (id % 5 == 0) line.code = "shared";
    if (id % 11 == 0) line.code.clear();
    if (id % 13 != 0) line.number = id % 40;
    rows.push_back({id, line.code, line.number ? Value(*line.number) : Value(Null{})});
  }
  // In a C32 column all codes are padded to one length, so "=" on them agrees with the exact
  // comparison of strings below. Unpadded, the code ending in "slot 1" would also match the one
  // ending in "slot 10".
  WriteTable(folder_ / "lines.dbf", "ID:I CODE:C32 NUMBER:I?", rows);
  std::string byCode;
  std::string byNumber;
  std::string withEarlier;  // each line with those of its number among the first hundred, or alone
  struct Totals {
    int count = 0;
    int ids = 0;
    std::optional<int> most;
  };
  std::map<std::string, Totals> codeTotals;
  std::map<std::optional<int>, int> numberCounts;
  // The outer loop stands for the left table and the inner one for the right, so the joins must
  // give their pairs in the record order of the left table and, within that, of the right.
  for (const Line& a : lines) {
    bool alone = true;
    for (const Line& b : lines) {
      if (a.code == b.code) byCode += fmt::format("{}|{}\n", a.id, b.id);
      // Two empty optionals are equal in C++, but null equals nothing in a join, so a.number has
      // to be tested first. Blank codes need no such test, as blank does match blank.
      if (a.number && a.number == b.number) byNumber += fmt::format("{}|{}\n", a.id, b.id);
      if (a.number && a.number == b.number && b.id < 100) {
        withEarlier += fmt::format("{}|{}\n", a.id, b.id);
        alone = false;
      }
    }
    if (alone) withEarlier += fmt::format("{}|-\n", a.id);
    Totals& totals = codeTotals[a.code];
    ++totals.count;
    totals.ids += a.id;
    // MAX passes over nulls and is null only for a group that has no number at all.
    if (a.number) totals.most = std::max(totals.most.value_or(*a.number), *a.number);
    // Unlike in a join, nulls do belong together here: the lines whose id is a multiple of 13 make
    // one group.
    ++numberCounts[a.number];
  }
  std::string codeGroups;
  // Groups are expected in the order of their keys, which the map supplies: the blank code, then
  // the numbered ones, then "shared".
  for (const auto& [code, totals] : codeTotals) {
    codeGroups += fmt::format("{}|{}|{}|{}\n", code, totals.count, totals.ids,
                              totals.most ? std::to_string(*totals.most) : "-");
  }
  std::string numberGroups;
  // An empty optional sorts before every number, just as the null group has to come first.
  for (const auto& [number, count] : numberCounts) {
    numberGroups += fmt::format("{}|{}\n", number ? std::to_string(*number) : "-", count);
  }
  EXPECT_EQ(RowsOf("SELECT a.id, b.id FROM lines a JOIN lines b ON a.code = b.code"), byCode);
  EXPECT_EQ(RowsOf("SELECT a.id, b.id FROM lines a JOIN lines b ON a.number = b.number"), byNumber);
  EXPECT_EQ(RowsOf("SELECT a.id, b.id FROM lines a LEFT JOIN lines b ON a.number = b.number AND b.id < 100"),
            withEarlier);
  EXPECT_EQ(RowsOf("SELECT code, COUNT(*), SUM(id), MAX(number) FROM lines GROUP BY code"), codeGroups);
  EXPECT_EQ(RowsOf("SELECT number, COUNT(*) FROM lines GROUP BY number"), numberGroups);
  // Thousands of groups, whose totals are kept in several blocks.
  Rows many;
  for (int id = 0; id < 5000; ++id) many.push_back({id});
  WriteTable(folder_ / "many.dbf", "ID:I", many);
  std::string manyGroups;
  // Ids 0 to 4999 leave the remainders 0 to 1999 twice and 2000 to 2999 once. Key 1999 comes from
  // 1999 and 4999, whose sum is 6998, or 2 * 1999 + 3000.
  for (int key = 0; key < 3000; ++key) {
    const bool twice = key < 2000;
    manyGroups += fmt::format("{}|{}|{}|{}\n", key, twice ? 2 : 1, twice ? 2 * key + 3000 : key, key);
  }
  EXPECT_EQ(RowsOf("SELECT id % 3000 AS key, COUNT(*), SUM(id), MIN(id) FROM many GROUP BY 1"), manyGroups);
}

// Whole numbers that lie close together are looked up by their place, others by hashing: either way a key
// finds what "=" finds, whether it is a fraction, noisy, far out, of another numeric type or null.
TEST_F(Queries, NumberKeysFindTheSamePartnersHoweverTheyAreKept) {
  // Duplicates on this side multiply the rows, 1 is a key that no probe asks for, and the null
  // must not meet the null probe.
  const Rows keys = {{-2}, {-2}, {-1}, {1}, {3}, {3}, {3}, {4}, {Null{}}};
  Rows far = keys;
  // One distant key stretches the range from 7 values to about a billion, while the expected
  // partners stay the same.
  far.push_back({1'000'000'000});
  WriteTable(folder_ / "close.dbf", "K:N12?", keys);
  WriteTable(folder_ / "far.dbf", "K:N12?", far);
  const Value probes[] = {-2, Number{-1.5, 1}, 0,      3, Number{3.0000000000001, 13}, 4,
                          5,  Number{1e15, 0}, Null{}, -1};
  Rows rows;
  for (const Value& probe : probes) {
    const Value money = probe.IsNull() ? probe : Currency{std::llround(probe.AsDouble() * Currency::kScale)};
    rows.push_back({probe, money});
  }
  WriteTable(folder_ / "probes.dbf", "P:N20.13? M:Y?", rows);

  // In the order of the probes: -2 finds two keys, and 3 and the noisy 3.0000000000001 find three
  // each. Both print as 3, since numbers are shown with 12 digits.
  const std::string joined = "-2|-2\n-2|-2\n3|3\n3|3\n3|3\n3|3\n3|3\n3|3\n4|4\n-1|-1\n";
  for (const char* table : {"close", "far"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(RowsOf(fmt::format("SELECT p, k FROM probes JOIN {} ON p = k", table)), joined);
    // With the sides exchanged the order follows the keys, so -1 moves up and each of the three
    // keys 3 has two partners.
    EXPECT_EQ(RowsOf(fmt::format("SELECT k, p FROM {} JOIN probes ON k = p", table)),
              "-2|-2\n-2|-2\n-1|-1\n3|3\n3|3\n3|3\n3|3\n3|3\n3|3\n4|4\n");
    // What remains are the probes without a partner. The null probe is among them, although the
    // keys hold a null too.
    EXPECT_EQ(RowsOf(fmt::format("SELECT p, k FROM probes LEFT JOIN {} ON p = k WHERE k IS NULL", table)),
              "-1.5|-\n0|-\n5|-\n1e+15|-\n-|-\n");
    EXPECT_EQ(RowsOf(fmt::format("SELECT m, k FROM probes JOIN {} ON m = k", table)), joined);
    // IN gives a probe once however many keys equal it, so -2 appears once here and twice in the
    // join.
    EXPECT_EQ(RowsOf(fmt::format("SELECT p FROM probes WHERE p IN (SELECT k FROM {})", table)),
              "-2\n3\n3\n4\n-1\n");
  }
}

// Null comes first, and last when descending; rows that tie on every key keep the order that they came in.
// Texts compare as if blanks followed them, also where they differ only after many bytes.
TEST_F(Queries, OrderingIsStableWhateverTheKeys) {
  // The two long texts differ only at their 26th character. A tab sorts below a blank, so "short"
  // with a tab comes before "short", which compares as if blanks followed it; a plain comparison
  // by length would turn the two around.
  WriteTable(folder_ / "words.dbf", "ID:I WORD:C30",
             {{1, "short"},
              {2, "same sixteen byte prefix b"},
              {3, "Short"},
              {4, "short\t"},
              {5, "same sixteen byte prefix a"}});
  // Customer 1 has the orders 10, 12 and 16, and they stay in that sequence under DESC as well:
  // descending order must not be made by reversing an ascending result. Groups with equal counts
  // likewise keep the order of their keys, so the null city stands before Bern and Rome.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT id FROM words ORDER BY word", "3\n5\n2\n4\n1\n"},
      {"SELECT id FROM words ORDER BY word DESC", "1\n4\n2\n5\n3\n"},
      {"SELECT id, TRIM(word) FROM words ORDER BY 2",
       "3|Short\n5|same sixteen byte prefix a\n2|same sixteen byte prefix b\n4|short\t\n1|short\n"},
      {"SELECT MIN(id) FROM words GROUP BY word", "3\n5\n2\n4\n1\n"},
      {"SELECT id FROM orders ORDER BY customer", "14\n10\n12\n16\n11\n13\n15\n"},
      {"SELECT id FROM orders ORDER BY customer DESC, customer", "15\n13\n11\n10\n12\n16\n14\n"},
      {"SELECT id FROM orders ORDER BY amount DESC, id DESC", "10\n14\n15\n11\n16\n12\n13\n"},
      {"SELECT name FROM customers ORDER BY city, name DESC", "Élm\nBirch\nCedar\nAsh\nF_r\n"},
      {"SELECT name FROM customers ORDER BY name DESC", "Élm\nF_r\nCedar\nBirch\nAsh\n"},
      {"SELECT city, COUNT(*) FROM customers GROUP BY city ORDER BY 2 DESC",
       "Oslo|2\n-|1\nBern|1\nRome|1\n"}};
  for (const auto& [query, rows] : cases) EXPECT_EQ(RowsOf(query), rows) << query;
  // Orders as sorted by customer, each with all seven partners in record order, since the pairs of
  // one order tie on the only key.
  std::string tied;
  for (const int a : {14, 10, 12, 16, 11, 13, 15}) {
    for (int b = 10; b <= 16; ++b) tied += fmt::format("{}|{}\n", a, b);
  }
  EXPECT_EQ(RowsOf("SELECT a.id, b.id FROM orders a, orders b ORDER BY a.customer"), tied);
}

// Keys of every type order as comparisons do: numbers within noise of each other tie, amounts below zero come
// first, a date ties with the midnight of its day, and a number compares with an amount by their values.
TEST_F(Queries, OrderingComparesEveryTypeAsExpressionsDo) {
  // In the first case order 12 has 0.1 + 0.2, which as a double lies slightly above the 0.3 of
  // order 16. They must tie and fall back on id, giving 12 before 16; an exact comparison would
  // put 16 first. In the fourth case orders 10 and 15 share January 10, one as a date and one as a
  // midnight, so "id DESC" puts 15 before 10.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT id FROM orders ORDER BY IIF(id = 16, 0.3, IIF(id = 12, amount + 0.2, amount)), id",
       "13\n12\n16\n11\n15\n14\n10\n"},
      {"SELECT id FROM orders ORDER BY IIF(id = 16, 0.3, IIF(id = 12, amount + 0.2, amount)) DESC, id",
       "10\n14\n11\n15\n12\n16\n13\n"},
      {"SELECT id FROM orders WHERE amount IS NOT NULL ORDER BY NTOM(IIF(id % 2 = 0, -amount, amount))",
       "10\n14\n16\n12\n11\n15\n"},
      {"SELECT id FROM orders ORDER BY IIF(id < 13, DATE(2024, 1, id), DATETIME(2024, 1, 25 - id, 0, 0, 0)), "
       "id DESC",
       "16\n15\n10\n14\n11\n13\n12\n"},
      {"SELECT id FROM orders ORDER BY IIF(id = 16, DATETIME(2024, 1, 1, 8, 0, 0), DATE(2024, 1, 1) + id) "
       "DESC",
       "15\n14\n13\n12\n11\n10\n16\n"},
      {"SELECT id FROM orders ORDER BY id % 3 = 0 DESC, id", "12\n15\n10\n11\n13\n14\n16\n"},
      {"SELECT id FROM orders ORDER BY IIF(id % 2 = 0, NTOM(30 - id), id)", "11\n13\n16\n15\n14\n12\n10\n"}};
  for (const auto& [query, rows] : cases) EXPECT_EQ(RowsOf(query), rows) << query;
}

TEST_F(Queries, ResultColumnsAreNamedAndTypedByTheRulesOfTheDialect) {
  WriteTable(folder_ / "papers.dbf", "NOTES:M LOGO:G DUE:Y SENT:D", {{"short", Binary{"picture"}, 3}});
  // Types come from the operands and, where these leave it open, from the values: TRIM(name) is as
  // wide as the longest name, 5, and 40 times a C8 makes 320 characters, which go to a memo.
  // Without rows the sum of two C8 columns is still C16, but 1 / id ends as L. A union takes the
  // wider type of its parts, so C4 with C8 gives C8, and a whole number with 0.5 gives N.1.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT * FROM orders o, customers c", "ID_A:I CUSTOMER:N AMOUNT:N.2 ID_B:I NAME:C8 CITY:C8 BOSS:I"},
      {"SELECT id + 1, SUM(amount), COUNT(*), COUNT(id), COUNT(DISTINCT id), MAX(id), AVG(id * 2) FROM "
       "orders",
       "EXP_1:N SUM_AMOUNT:N.2 CNT:N CNT_ID:N DCNT_ID:N MAX_ID:I AVG_EXP_7:N.2"},
      {"SELECT *, due * 2 AS more, sent + 1 AS next FROM papers",
       "NOTES:M LOGO:G DUE:Y.4 SENT:D MORE:Y.4 NEXT:D"},
      {"SELECT TRIM(name) short, REPLICATE(name, 40) long, id / 3 third FROM customers",
       "SHORT:C5 LONG:M THIRD:B.2"},
      {"SELECT name + city both, boss * 1.5 more, 1 / id never FROM customers WHERE .F.",
       "BOTH:C16 MORE:N.1 NEVER:L"},
      {"SELECT part, qty FROM items UNION SELECT name, 0.5 FROM customers", "PART:C8 QTY:N.1"}};
  for (const auto& [query, columns] : cases) EXPECT_EQ(ColumnsOf(query), columns) << query;
}

// A grouped result goes into its cursor as its rows are made, so each computed column must still be widened
// by the values of every group, not only of the groups that come first.
TEST_F(Queries, GroupedColumnsHoldTheValuesOfEveryGroup) {
  // The group that sorts first sums to only 3.5 and the next to 2000000000, so a column sized by
  // the first group would be too narrow. The last group has nothing but a null.
  WriteTable(folder_ / "sums.dbf", "K:C2 AMT:N14.2?",
             {{"a", Number{1.5, 2}}, {"a", Number{2, 2}}, {"b", Number{2e9, 2}}, {"c", Null{}}});
  const auto widths = [&](const std::string& query) {
    // ColumnsOf has to run first, as the widths are read from the cursor that it leaves selected.
    // It shows no width for numbers, so they are added here for every column.
    std::string text = ColumnsOf(query);
    for (const Column& column : runtime_.Session().Selected()->GetTable().Columns())
      text += ' ' + std::to_string(column.width);
    return text + '\n' + RowsOf(query);
  };
  // A sum column is 20 wide once some group has a value, and 13 when there are only nulls or no
  // groups. With no rows to read, a query with GROUP BY gives no row at all, while one without it
  // gives a single row whose sum is null.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT k, SUM(amt), COUNT(*), AVG(amt), MAX(k) FROM sums GROUP BY k",
       "K:C2 SUM_AMT:N.2 CNT:N AVG_AMT:N.2 MAX_K:C2 2 20 10 20 "
       "2\na|3.5|2|1.75|a\nb|2000000000|1|2000000000|b\nc|-|1|-|c\n"},
      {"SELECT k, COUNT(amt), SUM(amt), COUNT(DISTINCT k), COUNT(*) FROM sums GROUP BY k",
       "K:C2 CNT_AMT:N SUM_AMT:N.2 DCNT_K:N CNT:N 2 10 20 10 "
       "10\na|2|3.5|1|2\nb|1|2000000000|1|1\nc|0|-|1|1\n"},
      {"SELECT COUNT(*) * 2 AS twice, k FROM sums GROUP BY k", "TWICE:N K:C2 10 2\n4|a\n2|b\n2|c\n"},
      {"SELECT SUM(amt), MIN(k) FROM sums WHERE amt IS NULL", "SUM_AMT:N.2 MIN_K:C2 13 2\n-|c\n"},
      {"SELECT k, SUM(amt) FROM sums WHERE .F. GROUP BY k", "K:C2 SUM_AMT:N.2 2 13\n"},
      {"SELECT SUM(amt) FROM sums WHERE .F.", "SUM_AMT:N.2 13\n-\n"},
      // A sum of amounts is an amount, and so is a number that meets one.
      {"SELECT k, SUM(NTOM(amt)) FROM sums GROUP BY k", "K:C2 SUM_EXP_2:Y.4 2 8\na|3.5\nb|2000000000\nc|-\n"},
      {"SELECT k, SUM(IIF(amt < 2, amt, NTOM(amt))) FROM sums GROUP BY k",
       "K:C2 SUM_EXP_2:Y.4 2 8\na|3.5\nb|2000000000\nc|-\n"}};
  for (const auto& [query, expected] : cases) EXPECT_EQ(widths(query), expected) << query;
}

TEST_F(Queries, TheDialectsOwnFormsAreUnderstood) {
  // The variable id has the name of a column on purpose: a bare id in a query is the column, while
  // m.id and ?id are the variable.
  runtime_.Run("PUBLIC limit, id, file, field\nlimit = 2\nid = 3\nfile = 'items'\nfield = 'qty * 2'");
  // "id > limit AND id <= m.id" means above 2 and up to 3, hence Cedar. EVALUATE computes the text
  // of field for each row, and &field puts that text into the query, so both double the quantity.
  // Thirty percent of 7 orders is 2.1 and is rounded up to 3 rows. In the last case the inner ON
  // may read c from outside its own join, because all the joins are inner ones.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT name FROM customers WHERE id > limit AND id <= m.id", "Cedar\n"},
      {"SELECT UPPER(LEFT(name, 2)), IIF(ISNULL(city), [none], city) FROM Customers.DBF WHERE id = ?id + 1",
       "ÉL|none\n"},
      {"SELECT TOP (limit) EVALUATE(field), &field, RECNO() FROM (file) ORDER BY 1 DESC", "8|8|4\n6|6|2\n"},
      {"SELECT TOP 30 PERCENT id FROM orders ORDER BY id", "10\n11\n12\n"},
      {"SELE DIST part FROM 'items' WHER qty < 4", "bolt\nnut\n"},
      {"SELECT part, sale FROM items GROUP BY part WHERE sale < 50 NOFILTER", "bolt|10\ngear|13\nnut|10\n"},
      {"SELECT c.name FROM customers c JOIN orders o JOIN customers b ON b.id = c.boss ON o.customer = c.id",
       "Birch\nCedar\n"}};
  for (const auto& [query, rows] : cases) EXPECT_EQ(RowsOf(query), rows) << query;
}

TEST_F(Queries, SeeDeletedRecordsAsSetButNoFilterAndMoveNoPointer) {
  TableWriter writer(folder_ / "old.dbf", ParseColumns("ID:I"));
  // The second argument marks record 2 as deleted.
  for (int id = 1; id <= 3; ++id) writer.Append({{"ID", id}}, id == 2);
  writer.Close();
  // The filter leaves only record 3, and GO TOP puts the pointer there. The queries must still see
  // the other records, and the last check finds the pointer where it was.
  runtime_.Run("USE old ALIAS kept\nSET FILTER TO id = 3\nGO TOP");
  EXPECT_EQ(RowsOf("SELECT id, DELETED() FROM kept"), "1|0\n2|1\n3|0\n");
  runtime_.Run("SET DELETED ON");
  EXPECT_EQ(RowsOf("SELECT id FROM kept"), "1\n3\n");
  EXPECT_EQ(runtime_.Evaluate("RECNO('kept')"), Value(3));
}

TEST_F(Queries, AResultIsACursorLikeAnyOther) {
  // The second query reads the cursor sales and replaces it under the same name. Of the four
  // orders above 1 it keeps customers 1 and 2, as null < 5 is not true. _TALLY has to be saved
  // before the query for names, and INDEX must run while sales is still selected. SKIP moves names
  // to Birch, and the relation brings sales to customer 2 through the tag.
  runtime_.Run(R"(
    SELECT customer, amount INTO CURSOR sales FROM orders WHERE amount > 1
    SELECT * FROM sales WHERE customer < 5 INTO CURSOR sales READWRITE
    PUBLIC tally
    tally = _TALLY
    INDEX ON customer TAG customer
    SELECT id, name FROM customers INTO CURSOR names
    SET RELATION TO id INTO sales
    SKIP)");
  EXPECT_EQ(runtime_.Evaluate("tally"), Value(2));
  EXPECT_EQ(runtime_.Evaluate("TRIM(name) + STR(sales.amount, 5, 2)"), Value("Birch 5.00"));
  EXPECT_EQ(runtime_.Evaluate("USED('orders')"), Value(true));
}

TEST_F(Queries, CursorsCanBeCreatedAndFilledButTablesNeverChange) {
  // Values are fitted to their columns: "zebras" loses its last letter and 1.25 becomes 1.3.
  // Columns that an INSERT leaves out are blank and not null, so count is 0 for "ant". REPLACE
  // changes the key of a record already in the index, which must move from the blank key to
  // "moth".
  runtime_.Run(R"(
    CREATE CURSOR lines (text C(5), price Numeric(6, 1) NULL, count Int NOT NULL)
    INDEX ON text TAG text
    INSERT INTO lines VALUES ("zebras", 1.25, (SELECT COUNT(*) FROM items))
    INSERT INTO lines (price, text) VALUES (.NULL., "ant")
    INSERT INTO lines (text, count) SELECT name, id FROM customers WHERE id = 2
    APPEND BLANK
    REPLACE text WITH "moth", count WITH 9)");
  const std::string rows = "Birch|0|2\nant|-|0\nmoth|0|9\nzebra|1.3|6\n";
  EXPECT_EQ(Shown(), rows);
  // Four customers come before the null one in orders, so the INSERT fails only at its fifth row.
  // None of the four may stay behind, as the check after it shows.
  EXPECT_THAT([&] { runtime_.Run("INSERT INTO lines (count) SELECT customer FROM orders"); },
              FailsWith("COUNT does not accept null"));
  EXPECT_EQ(Shown(), rows);
  EXPECT_THAT([&] { runtime_.Run("INSERT INTO orders VALUES (1)"); },
              FailsWith("a table file is never changed"));
}

TEST_F(Queries, AWrongQueryNamesItselfAndThePlaceAndLeavesTheOldResult) {
  // Each query is paired with the piece of the message that tells the place. Names are checked
  // even when WHERE .F. lets no row through, and a column never stands in for a missing parameter,
  // hence the case "?id". Division by zero shows up only at order 13, when other rows have already
  // been computed. The outer join is refused for reading qty from outside, which inner joins may
  // do.
  const std::pair<std::string, std::string> cases[] = {
      {"SELECT id, FROM orders", "at \"FROM orders"},
      {"SELECT id FROM orders LIMIT 5", "at \"5"},
      {"SELECT id FROM orders INTO TABLE other", "at \"TABLE other"},
      {"SELECT id FROM nowhere", "nowhere.dbf does not exist"},
      {"SELECT nmae FROM customers WHERE .F.", "no column or variable NMAE"},
      {"SELECT c.amount FROM customers c, orders", "no column C.AMOUNT"},
      {"SELECT id FROM customers, orders", "ID is not unique"},
      {"SELECT 1 FROM orders, orders", "alias ORDERS stands twice"},
      {"SELECT id FROM orders WHERE id = ?wanted", "parameter ?wanted"},
      {"SELECT id FROM orders WHERE id = ?id", "parameter ?id"},
      {"SELECT 1 / (id - 13) FROM orders", "\"1 / (id - 13)\": division by zero"},
      {"SELECT id FROM orders WHERE id > 0 AND amount", "\"amount\": data type mismatch"},
      {"SELECT 1 FROM orders JOIN customers ON customer = name",
       "\"customer = name\": a number cannot be compared"},
      {"SELECT 1 FROM items LEFT JOIN orders o LEFT JOIN customers c ON c.id = qty ON sale = o.id",
       "\"c.id = qty\" reads"},
      {"SELECT SUM(name) FROM customers", "\"name\": data type mismatch"},
      {"SELECT id FROM orders WHERE SUM(amount) > 1", "aggregate of (amount)"},
      {"SELECT MAX(COUNT(*)) FROM orders", "aggregate of (COUNT(*))"},
      {"SELECT COUNT(*) FROM orders GROUP BY 1", "GROUP BY 1 names an aggregate"},
      {"SELECT id FROM orders ORDER BY amount, 2", "no column 2"},
      {"SELECT (SELECT id FROM orders) FROM items", "more than one row"},
      {"SELECT 1 FROM items WHERE qty IN (SELECT * FROM orders)", "must have one column"},
      {"SELECT id FROM orders UNION SELECT * FROM items", "must have 1 columns"},
      {"SELECT id FROM orders UNION ALL SELECT part FROM items",
       "column ID has values of the types I and C"}};
  const std::string before = RowsOf("SELECT id FROM customers");
  for (const auto& [query, place] : cases) {
    // The binding is captured by an explicit initializer, as C++17 does not let a lambda capture a
    // structured binding directly.
    const auto run = [&, &query = query] { RowsOf(query); };
    // No closing quote is expected, since RowsOf adds its INTO clause to the query. The cursor
    // named there is the one that holds the old rows, so a result replaced too early would show in
    // the last check.
    EXPECT_THAT(run, FailsWith("query \"" + query));
    EXPECT_THAT(run, FailsWith(place));
    EXPECT_EQ(Shown(), before);
  }
}

TEST_F(Queries, DeepNestingIsAnError) {
  // The brackets are never closed, so the depth has to be noticed on the way in, before the
  // missing end of the text is. The steps nest by different routes: subqueries in IN and in FROM,
  // lists, and plain parentheses.
  for (const std::string step : {"(SELECT id FROM orders WHERE id IN ", "(1 IN ", "(SELECT 1 FROM ", "(("}) {
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += step;
    EXPECT_THAT([&] { RowsOf("SELECT 1 FROM items WHERE 1 IN " + nested); }, FailsWith("nested too deeply"));
  }
  EXPECT_THAT([&] { RowsOf("SELECT 1 FROM " + std::string(5000, '(') + "a JOIN"); },
              FailsWith("nested too deeply"));
}

class Views : public ShopFixture {
 protected:
  Views() {
    // The database gives the columns of customers.dbf longer names by position, so NAME is reached
    // as company_name_in_full. The text of in_city spreads over lines joined by semicolons,
    // counted is built on in_city, endless reads itself, and the flag on server makes it a remote
    // view.
    WriteDatabase(folder_ / "shop.dbc",
                  {{"clients", "customers.dbf", {"id", "company_name_in_full", "city", "boss"}}},
                  {{"in_city",
                    "SELECT Clients.id, Clients.company_name_in_full;\r\n FROM shop!clients\r\n WHERE "
                    "Clients.city = ( ?cCity )"},
                   {"counted", "SELECT COUNT(*) FROM in_city"},
                   {"endless", "SELECT * FROM endless"},
                   {"server", "SELECT * FROM dbo.clients", true}});
  }
};

TEST_F(Views, ReadTheirParametersEachTimeAndMayBuildOnOtherViews) {
  runtime_.DeclarePublic("cCity") = "Oslo";
  runtime_.Run("USE shop!in_city");
  EXPECT_EQ(Shown(), "1|Ash\n3|Cedar\n");
  runtime_.Run("USE shop!counted");
  EXPECT_EQ(Shown(), "2\n");
  // The earlier rows for Oslo must not be used again: the next query has to run the view anew with
  // the present value.
  runtime_.DeclarePublic("cCity") = "Bern";
  EXPECT_EQ(RowsOf("SELECT company_name_in_full FROM shop!in_city"), "Birch\n");
}

TEST_F(Views, NeedTheirParametersOnlyForData) {
  // The parameter belongs to in_city, one level below the view that is opened, and must still be
  // named.
  EXPECT_THAT([&] { runtime_.Use("shop!counted"); }, FailsWith("parameter ?cCity"));
  // With false as the last argument the view opens with its two columns and no records, so cCity
  // may be undefined.
  const Table& empty = runtime_.Use("shop!in_city", "", 0, false).GetTable();
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(empty.Columns().size(), 2U);
}

TEST_F(Views, ThatAreRemoteOrCircularAreErrors) {
  EXPECT_THAT([&] { RowsOf("SELECT * FROM shop!server"); }, FailsWith("server is a remote view"));
  // A view that reads itself has no end of its own and is stopped by the limit on nesting.
  EXPECT_THAT([&] { runtime_.Use("shop!endless"); }, FailsWith("nested too deeply"));
}

}  // namespace
}  // namespace norvex::test
