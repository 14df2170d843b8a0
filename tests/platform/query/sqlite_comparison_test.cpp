/*
 * Runs a list of queries through the engine under test and through the sqlite3 command-line
 * program and expects the same rows from both. For SQLite the shop tables are written out as a
 * script of CREATE and INSERT statements with the query at its end, and a fresh in-memory database
 * runs it each time. Both sides answer in text, a line for a row and '|' between fields, and
 * Comparable evens out spelling and row order before the two are compared. The machine needs a
 * sqlite3 that knows RIGHT and FULL JOIN.
 */
#include <algorithm>

#include "tests/platform/query/shop_fixture.h"

namespace norvex::test {
namespace {

// With one string in the braces forSqlite stays empty, and the test then sends query to both
// sides.
struct Case {
  std::string query;
  std::string forSqlite;  // where its dialect spells the query differently
};

// A query with ORDER BY is compared in sequence, so its sort keys must leave no tie between rows
// that differ, or both sides may be right and still not match. Two entries have a second spelling:
// TOP 3 becomes LIMIT 3, and a join whose two ON clauses stand at the end gets parentheses.
// Divisors are written 4.0 and 8.0, as SQLite divides two integers to a whole number.
const Case kCases[] = {
    {"SELECT * FROM customers"},
    {"SELECT o.*, name AS who, amount * 2 + 1 twice FROM orders o, customers c WHERE c.id = o.customer"},
    {"SELECT DISTINCT part, qty FROM items"},
    {"SELECT DISTINCT city FROM customers ORDER BY city DESC"},
    {"SELECT TOP 3 id FROM orders ORDER BY amount DESC, id",
     "SELECT id FROM orders ORDER BY amount DESC, id LIMIT 3"},

    {"SELECT name, part FROM customers c, items i, orders o WHERE (i.sale = o.id AND o.customer = c.id) AND "
     "NOT qty = 1"},
    {"SELECT a.id, b.id FROM customers a, customers b WHERE a.id < b.id AND (a.city = b.city OR a.id = "
     "b.boss)"},
    {"SELECT a.sale, b.sale FROM items a JOIN items b ON a.part = b.part AND a.qty = b.qty"},
    {"SELECT a.id, b.id FROM orders a JOIN orders b ON a.amount + 0.1 = b.amount"},
    {"SELECT name, o.id FROM customers c LEFT JOIN orders o ON c.id = customer"},
    {"SELECT name, o.id FROM customers c LEFT OUTER JOIN orders o ON c.id = customer AND amount > 1 AND city "
     "= 'Oslo'"},
    {"SELECT name, o.id FROM customers c LEFT JOIN orders o ON c.id = customer WHERE amount IS NULL AND c.id "
     "> 1"},
    {"SELECT * FROM customers c RIGHT JOIN orders o ON c.id = customer AND c.id > 1"},
    {"SELECT c.id, o.id FROM customers c FULL JOIN orders o ON c.id = customer AND amount > 1"},
    {"SELECT c.id, o.id FROM customers c FULL OUTER JOIN orders o ON c.id = customer WHERE c.id IS NULL OR "
     "c.id > 2"},
    {"SELECT c.id, o.id FROM customers c FULL JOIN orders o ON c.id > amount WHERE c.id > 4"},
    {"SELECT name, o.id, part FROM customers c LEFT JOIN orders o ON c.id = customer LEFT JOIN items ON sale "
     "= o.id"},
    {"SELECT name, o.id, part FROM customers c LEFT JOIN (orders o JOIN items ON sale = o.id) ON c.id = "
     "customer"},
    {"SELECT name, part FROM ((customers c JOIN orders o ON c.id = customer) RIGHT JOIN items ON sale = "
     "o.id)"},
    {"SELECT name, part FROM customers c LEFT JOIN orders o INNER JOIN items ON sale = o.id ON c.id = "
     "customer",
     "SELECT name, part FROM customers c LEFT JOIN (orders o JOIN items ON sale = o.id) ON c.id = customer"},
    {"SELECT name, o.id, part FROM customers c, orders o LEFT JOIN items ON sale = o.id WHERE c.id = "
     "customer"},

    {"SELECT name FROM customers WHERE name LIKE '%r' OR name LIKE '_lm' OR name LIKE 'B%c%h'"},
    {"SELECT name, name LIKE '%!_%' ESCAPE '!', city NOT LIKE '%o' FROM customers"},
    {"SELECT id, customer IN (1, 3), customer NOT IN (2, NULL), amount IS NOT NULL FROM orders"},
    {"SELECT id, amount BETWEEN 1 AND 7, 2 NOT BETWEEN customer AND amount FROM orders WHERE id BETWEEN 9 "
     "AND 15 AND id <> 12"},
    {"SELECT id, id IN (SELECT customer FROM orders), boss NOT IN (SELECT id FROM customers), "
     "boss IN (SELECT id FROM orders WHERE id < 0) FROM customers"},
    {"SELECT name FROM customers c WHERE NOT EXISTS (SELECT * FROM orders WHERE customer = c.id AND amount > "
     "1)"},
    {"SELECT name FROM customers c WHERE EXISTS (SELECT 1 FROM orders o WHERE amount > 0 AND EXISTS "
     "(SELECT 1 FROM items WHERE sale = o.id AND qty > c.id + 1))"},
    {"SELECT name, (SELECT SUM(amount) FROM orders WHERE customer = c.id) FROM customers c"},
    {"SELECT id FROM orders WHERE amount = (SELECT MAX(amount) FROM orders o WHERE customer = "
     "orders.customer)"},
    {"SELECT id FROM orders WHERE amount > (SELECT AVG(amount) FROM orders)"},
    {"SELECT name, total FROM customers JOIN (SELECT customer, SUM(amount) total FROM orders GROUP BY 1) t "
     "ON customer = id"},

    {"SELECT COUNT(*), COUNT(amount), COUNT(DISTINCT amount), SUM(amount), AVG(amount), MIN(amount), MAX(id) "
     "FROM orders"},
    {"SELECT COUNT(*), SUM(amount), AVG(amount), MIN(id) FROM orders WHERE id < 0"},
    {"SELECT customer, COUNT(*) FROM orders WHERE id < 0 GROUP BY customer"},
    {"SELECT city, MIN(name), COUNT(*) FROM customers GROUP BY city"},
    {"SELECT part, qty, MAX(SUM(qty), 3), SUM(MIN(qty, 2)) / 4.0 FROM items GROUP BY 1, qty"},
    {"SELECT id % 2 AS odd, SUM(amount) AS total FROM orders GROUP BY odd HAVING total > 12 AND COUNT(*) > "
     "1"},
    {"SELECT part, SUM(qty) AS qty FROM items GROUP BY part HAVING MAX(qty) < 3"},
    {"SELECT name, SUM(amount) FROM customers c LEFT JOIN orders ON c.id = customer GROUP BY name ORDER BY 2 "
     "DESC, name"},
    {"SELECT part FROM items GROUP BY part ORDER BY SUM(qty) DESC"},
    {"SELECT name, -id AS id FROM customers ORDER BY id"},
    {"SELECT word, COUNT(*), MIN(id) FROM marks GROUP BY word ORDER BY word"},
    {"SELECT word, COUNT(*), MAX(whole) FROM marks GROUP BY word ORDER BY word DESC"},
    {"SELECT whole, COUNT(*), SUM(part) FROM marks GROUP BY whole ORDER BY whole"},
    {"SELECT whole, MAX(word) FROM marks GROUP BY 1 ORDER BY 1 DESC"},
    {"SELECT part, COUNT(*), MIN(word) FROM marks GROUP BY part ORDER BY part DESC"},
    {"SELECT RTRIM(word) AS w, whole, COUNT(*) FROM marks GROUP BY w, whole ORDER BY w DESC, whole"},
    {"SELECT one, COUNT(*), SUM(whole), MIN(part), MAX(word) FROM marks GROUP BY one"},
    {"SELECT RTRIM(word) AS w, COUNT(DISTINCT whole), SUM(part), SUM(DISTINCT part) FROM marks GROUP BY w"},
    {"SELECT id, word, whole, part FROM marks GROUP BY id ORDER BY id DESC"},
    {"SELECT word, whole FROM marks ORDER BY word DESC, whole DESC, id"},

    {"SELECT id FROM customers UNION SELECT customer FROM orders"},
    {"SELECT part, qty FROM items UNION ALL SELECT name, id / 8.0 FROM customers ORDER BY qty DESC, 1"},
    {"SELECT qty FROM items UNION SELECT boss FROM customers UNION ALL SELECT qty FROM items"},
};

class AgainstSqlite : public ShopFixture {
 protected:
  std::string SqliteRowsOf(const std::string& query) const {
    std::string script = ".nullvalue -\nPRAGMA case_sensitive_like = ON;\n";
    for (const ShopTable& table : tables_) script += Definition(table);
    // With -bail the program stops at the first failing statement and exits with an error status,
    // so a broken INSERT cannot pass for a table with fewer rows.
    const Outcome outcome = RunProgram({"sqlite3", "-bail", ":memory:"}, script + query + ";\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.out;
  }

  // Numbers in one spelling, and the rows sorted unless their order matters.
  static std::vector<std::string> Comparable(const std::string& text, bool ordered) {
    std::vector<std::string> rows;
    for (const std::string_view line : SplitLines(text)) {
      std::string& row = rows.emplace_back();
      for (const std::string_view field : Split(line, '|')) {
        // Only a field with a point is parsed, so 0.50 and 0.5 become the same double and then the
        // same text. Text in the results must not hold a point, since std::stod throws on what
        // does not begin like a number.
        const bool decimal = field.find('.') != std::string_view::npos;
        row += (decimal ? TextOf(Number{std::stod(std::string(field))}) : std::string(field)) + '|';
      }
    }
    // Sorting keeps duplicates, so a row that UNION ALL gives twice on one side and once on the
    // other still shows up as a difference.
    if (!ordered) std::ranges::sort(rows);
    return rows;
  }

 private:
  // A text as a character field holds it, whose trailing blanks are padding.
  static std::string Definition(const ShopTable& table) {
    // The columns get no type, so SQLite converts nothing on insert: a number stays a number and a
    // text stays a text.
    std::string script = "CREATE TABLE " + table.name + " (";
    for (const Column& column : ParseColumns(table.columns)) script += column.name + ',';
    script.back() = ')';
    for (const auto& row : table.rows) {
      // An INSERT first ends the statement before it, and the return adds the last semicolon, so a
      // table without rows still gives a complete CREATE TABLE.
      script += ";\nINSERT INTO " + table.name + " VALUES (";
      for (const Value& value : row) {
        script += (value.IsNull()   ? "NULL"
                   : value.IsText() ? "'" + std::string(TrimRight(value.AsText())) + "'"
                                    : TextOf(value)) +
                  ',';
      }
      script.back() = ')';
    }
    return script + ";\n";
  }
};

TEST_F(AgainstSqlite, QueriesGiveTheSameRows) {
  for (const auto& [query, forSqlite] : kCases) {
    SCOPED_TRACE(query);
    // The search also finds the words inside a subquery, so a query should have ORDER BY, in
    // capitals, only where it sorts the final rows.
    const bool ordered = query.find("ORDER BY") != std::string::npos;
    EXPECT_EQ(Comparable(RowsOf(query), ordered),
              Comparable(SqliteRowsOf(forSqlite.empty() ? query : forSqlite), ordered));
  }
}

}  // namespace
}  // namespace norvex::test
