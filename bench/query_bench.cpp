// Queries over N orders of N / 10 customers, in Norvex and in the sqlite3 program: an equality join alone,
// and the same join grouped and ordered. NORVEX_BENCH_LARGE=1 adds 800,000 orders to the 100,000.
//
// Each case reports the peak memory of the process that ran it as the counter "MB".
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/files/file.h"
#include "platform/query/query_engine.h"
#include "platform/table/table_writer.h"

namespace norvex {
namespace {

// Joins on the customer's number or on its code, which is a text.
std::string Query(const benchmark::State& state) {
  const char* key = state.range(1) != 0 ? "code" : "number";
  if (state.range(0) == 0)
    return fmt::format("SELECT COUNT(*) FROM orders o JOIN customers c ON o.{0} = c.{0}", key);
  return fmt::format(
      "SELECT c.name, COUNT(*) AS sales, SUM(o.amount) AS total FROM orders o JOIN customers c ON o.{0} = "
      "c.{0} "
      "GROUP BY c.name ORDER BY total DESC, c.name",
      key);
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

// Runs the sqlite3 program on the database of the folder with that script as its input, and returns its peak
// memory in megabytes, or a negative number when it fails. A child of this process would inherit its peak, so
// the time program, which is small, starts sqlite3 and measures it.
double RunSqlite(const TemporaryFolder& folder, const std::string& script, const std::string& output) {
  const std::string command =
      fmt::format("cd '{}' && /usr/bin/time -f %M -o memory.txt sqlite3 -bail shop.db <{} >{}", folder.Path(),
                  script, output);
  if (std::system(command.c_str()) != 0) return -1;
  return std::stod(ReadFile(folder / "memory.txt")) / 1024;
}

// The tables of each size are written once, and filled into a database for sqlite3.
struct Data {
  TemporaryFolder folder;
  bool filled = false;
};

const Data& DataOf(int orderCount) {
  static std::map<int, std::unique_ptr<Data>> written;
  auto& data = written[orderCount];
  if (!data) {
    data = std::make_unique<Data>();
    WriteData(data->folder, orderCount);
    data->filled = RunSqlite(data->folder, "fill.sql", "fill.txt") >= 0;
  }
  return *data;
}

// Starts the peak of this process over at the memory that it uses now.
void ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// A run is timed from making the runtime, which opens the tables, until the result's cursor is there, as
// sqlite3's timer takes its statement alone: its temporary table is freed after the timer, as the program
// ends, and ours is freed with the runtime outside the timer.
//
// Each run starts with the memory of the runs before it handed back to the system, as each run of sqlite3
// starts in a process of its own. A run on memory that is still mapped is about a tenth faster at either
// size, so runs of both kinds would weigh the case's time by how many of its runs fit into the benchmark's
// measuring time: a long case is measured in one or two runs, a short one in ten or more.
void InNorvex(benchmark::State& state) {
  const Data& data = DataOf(static_cast<int>(state.range(2)));
  ResetPeakMemory();
  for (auto _ : state) {
    auto runtime = std::make_unique<Runtime>(MakeQueryEngine());
    runtime->searchPath = data.folder.Path();
    runtime->Run(Query(state) + " INTO CURSOR result");
    state.PauseTiming();
    state.counters["rows"] = runtime->Evaluate("_TALLY").AsDouble();
    runtime.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.counters["MB"] = PeakMemory();
}

// The program's own timer leaves out its start; the result goes into a table in memory, as ours does.
void InSqlite(benchmark::State& state) {
  const Data& data = DataOf(static_cast<int>(state.range(2)));
  WriteFile(data.folder / "query.sql",
            "PRAGMA temp_store = MEMORY;\n.timer on\nCREATE TEMP TABLE result AS " + Query(state) + ";\n");
  double megabytes = 0;
  for (auto _ : state) {
    const double peak = data.filled ? RunSqlite(data.folder, "query.sql", "time.txt") : -1;
    double seconds = 0;
    if (peak < 0 ||
        std::sscanf(ReadFile(data.folder / "time.txt").c_str(), "Run Time: real %lf", &seconds) != 1) {
      state.SkipWithError("sqlite3 failed");
      break;
    }
    state.SetIterationTime(seconds);
    megabytes = std::max(megabytes, peak);
  }
  state.counters["MB"] = megabytes;
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  const char* large = std::getenv("NORVEX_BENCH_LARGE");
  std::vector<int64_t> orders{100'000};
  if (large != nullptr && std::string(large) == "1") orders.push_back(800'000);
  // The last argument changes slowest, so that the small cases run first and leave the least behind.
  benchmark->ArgsProduct({{0, 1}, {0, 1}, orders})
      ->ArgNames({"grouped", "text", "orders"})
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(InNorvex)->Apply(Sizes)->UseRealTime();
BENCHMARK(InSqlite)->Apply(Sizes)->UseManualTime();

}  // namespace
}  // namespace norvex
