// An equality join of N orders with N / 10 customers, grouped and ordered, in Norvex and in the sqlite3
// program.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/file.h"
#include "platform/query/query_engine.h"
#include "platform/table/table_writer.h"

namespace norvex {
namespace {

// Joins on the customer's number or on its code, which is a text.
std::string Query(const benchmark::State& state) {
  return fmt::format(
      "SELECT c.name, COUNT(*) AS sales, SUM(o.amount) AS total FROM orders o JOIN customers c ON o.{0} = "
      "c.{0} "
      "GROUP BY c.name ORDER BY total DESC, c.name",
      state.range(1) != 0 ? "code" : "number");
}

// Writes the same rows as table files, and as a script for sqlite3.
void WriteData(const TemporaryFolder& folder, int orderCount) {
  const int customerCount = orderCount / 10;
  std::string script =
      "BEGIN; CREATE TABLE customers (number INTEGER, code TEXT, name TEXT);"
      "CREATE TABLE orders (number INTEGER, code TEXT, amount REAL);\n";
  TableWriter customers(folder / "customers.dbf", ParseColumns("NUMBER:I CODE:C8 NAME:C30"));
  for (int number = 0; number < customerCount; ++number) {
    const std::string code = fmt::format("C{}", number);
    customers.Append({{"NUMBER", number}, {"CODE", code}, {"NAME", "Customer " + code}});
    script += fmt::format("INSERT INTO customers VALUES ({0}, '{1}', 'Customer {1}');\n", number, code);
  }
  customers.Close();
  TableWriter orders(folder / "orders.dbf", ParseColumns("NUMBER:I CODE:C8 AMOUNT:N10.2"));
  for (int64_t order = 0; order < orderCount; ++order) {
    const auto number = static_cast<int>(order * 7919 % customerCount);
    const double amount = static_cast<double>(order * 31 % 99991) / 100;
    orders.Append({{"NUMBER", number}, {"CODE", fmt::format("C{}", number)}, {"AMOUNT", Number{amount, 2}}});
    script += fmt::format("INSERT INTO orders VALUES ({0}, 'C{0}', {1});\n", number, amount);
  }
  orders.Close();
  WriteFile(folder / "fill.sql", script + "COMMIT;\n");
}

// Opening the tables is part of each run.
void JoinInNorvex(benchmark::State& state) {
  const TemporaryFolder folder;
  WriteData(folder, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Runtime runtime(MakeQueryEngine());
    runtime.searchPath = folder.Path();
    runtime.Run(Query(state) + " INTO CURSOR result");
    state.counters["rows"] = runtime.Evaluate("_TALLY").AsDouble();
  }
}

// The program's own timer leaves out its start; the result goes into a table in memory, as ours does.
void JoinInSqlite(benchmark::State& state) {
  const TemporaryFolder folder;
  WriteData(folder, static_cast<int>(state.range(0)));
  WriteFile(folder / "query.sql",
            "PRAGMA temp_store = MEMORY;\n.timer on\nCREATE TEMP TABLE result AS " + Query(state) + ";\n");
  setenv("BENCH_FOLDER", folder.Path().c_str(), 1);
  const bool filled = std::system("cd \"$BENCH_FOLDER\" && sqlite3 -bail shop.db <fill.sql") == 0;
  for (auto _ : state) {
    double seconds = 0;
    if (!filled || std::system("cd \"$BENCH_FOLDER\" && sqlite3 -bail shop.db <query.sql >time.txt") != 0 ||
        std::sscanf(ReadFile(folder / "time.txt").c_str(), "Run Time: real %lf", &seconds) != 1) {
      state.SkipWithError("sqlite3 failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgsProduct({{25'000, 100'000, 400'000}, {0, 1}})
      ->ArgNames({"orders", "text"})
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(JoinInNorvex)->Apply(Sizes)->UseRealTime();
BENCHMARK(JoinInSqlite)->Apply(Sizes)->UseManualTime();

}  // namespace
}  // namespace norvex
