// Queries in Norvex and in the sqlite3 program. Over N orders of N / 10 customers: an equality join alone,
// and the same join grouped and ordered. Over a table of N rows that are each a group of their own: grouped
// by a whole number and by a text, timed as a query and as the whole process that runs it.
// NORVEX_BENCH_LARGE=1 adds 800,000 orders to the 100,000, and 1,000,000 rows to the 100,000.
//
// Each case reports the peak memory of the process that ran it as the counter "MB".
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
void WriteOrders(const TemporaryFolder& folder, int orderCount) {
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

// The table g of `rowCount` rows, each a group of its own by its number n and by its text k, which come in no
// order; and the same rows as a script for sqlite3.
void WriteGroups(const TemporaryFolder& folder, int rowCount) {
  std::string script = "BEGIN; CREATE TABLE g (id INTEGER, n INTEGER, k TEXT, amt REAL);\n";
  TableWriter table(folder / "g.dbf", ParseColumns("ID:I N:I K:C8 AMT:N10.2"));
  for (int64_t id = 0; id < rowCount; ++id) {
    // A prime that divides no size of the bench makes every n different.
    const auto n = static_cast<int>(id * 7919 % rowCount);
    const std::string k = fmt::format("k{:07}", n);
    const double amount = static_cast<double>(id * 31 % 99991) / 100;
    table.Append({{"ID", static_cast<int>(id)}, {"N", n}, {"K", k}, {"AMT", Number{amount, 2}}});
    script += fmt::format("INSERT INTO g VALUES ({}, {}, '{}', {});\n", id, n, k, amount);
  }
  table.Close();
  WriteFile(folder / "fill.sql", script + "COMMIT;\n");
}

// The tables of each kind and size are written once, and filled into a database for sqlite3.
struct Data {
  TemporaryFolder folder;
  bool filled = false;
};

using Writer = void (*)(const TemporaryFolder&, int);

const Data& DataOf(Writer write, int count) {
  static std::map<std::pair<Writer, int>, std::unique_ptr<Data>> written;
  auto& data = written[{write, count}];
  if (!data) {
    data = std::make_unique<Data>();
    write(data->folder, count);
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
void RunInNorvex(benchmark::State& state, const Data& data, const std::string& query) {
  ResetPeakMemory();
  for (auto _ : state) {
    auto runtime = std::make_unique<Runtime>(MakeQueryEngine());
    runtime->searchPath = data.folder.Path();
    runtime->Run(query + " INTO CURSOR result");
    state.PauseTiming();
    state.counters["rows"] = runtime->Evaluate("_TALLY").AsDouble();
    runtime.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.counters["MB"] = PeakMemory();
}

// The program's own timer leaves out its start; the result goes into a table in memory, as ours does.
void RunInSqlite(benchmark::State& state, const Data& data, const std::string& query) {
  WriteFile(data.folder / "query.sql",
            "PRAGMA temp_store = MEMORY;\n.timer on\nCREATE TEMP TABLE result AS " + query + ";\n");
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

// Each run is a process of its own, timed from its start until it has ended, freeing all that it made, and
// measured by the time program, so that its peak memory is its own.
void RunWhole(benchmark::State& state, const Data& data, const std::string& command) {
  const std::string line =
      fmt::format("cd '{}' && /usr/bin/time -f %M -o memory.txt {} >whole.txt", data.folder.Path(), command);
  double megabytes = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(line.c_str());
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (status != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
    state.SetIterationTime(seconds.count());
    megabytes = std::max(megabytes, std::stod(ReadFile(data.folder / "memory.txt")) / 1024);
  }
  state.counters["MB"] = megabytes;
}

void InNorvex(benchmark::State& state) {
  RunInNorvex(state, DataOf(WriteOrders, static_cast<int>(state.range(2))), Query(state));
}

void InSqlite(benchmark::State& state) {
  RunInSqlite(state, DataOf(WriteOrders, static_cast<int>(state.range(2))), Query(state));
}

// Groups by the number or by the text, with a total of each kind.
std::string GroupQuery(const benchmark::State& state) {
  if (state.range(0) != 0) return "SELECT k, COUNT(*), SUM(amt) FROM g GROUP BY k";
  return "SELECT n, COUNT(*), SUM(amt), MIN(id) FROM g GROUP BY n";
}

const Data& GroupData(const benchmark::State& state) {
  return DataOf(WriteGroups, static_cast<int>(state.range(1)));
}

void GroupsInNorvex(benchmark::State& state) {
  RunInNorvex(state, GroupData(state), GroupQuery(state));
}

void GroupsInSqlite(benchmark::State& state) {
  RunInSqlite(state, GroupData(state), GroupQuery(state));
}

// The program that runs one query is built beside this one.
void WholeGroupsInNorvex(benchmark::State& state) {
  const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "query_run";
  RunWhole(state, GroupData(state), fmt::format("'{}' . '{}'", program.string(), GroupQuery(state)));
}

void WholeGroupsInSqlite(benchmark::State& state) {
  const Data& data = GroupData(state);
  WriteFile(data.folder / "whole.sql",
            "PRAGMA temp_store = MEMORY;\nCREATE TEMP TABLE result AS " + GroupQuery(state) + ";\n");
  if (!data.filled) {
    state.SkipWithError("sqlite3 failed");
    return;
  }
  RunWhole(state, data, "sqlite3 -bail shop.db <whole.sql");
}

bool Large() {
  const char* large = std::getenv("NORVEX_BENCH_LARGE");
  return large != nullptr && std::string(large) == "1";
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  std::vector<int64_t> orders{100'000};
  if (Large()) orders.push_back(800'000);
  // The last argument changes slowest, so that the small cases run first and leave the least behind.
  benchmark->ArgsProduct({{0, 1}, {0, 1}, orders})
      ->ArgNames({"grouped", "text", "orders"})
      ->Unit(benchmark::kMillisecond);
}

void GroupSizes(benchmark::internal::Benchmark* benchmark) {
  std::vector<int64_t> rows{100'000};
  if (Large()) rows.push_back(1'000'000);
  benchmark->ArgsProduct({{0, 1}, rows})->ArgNames({"text", "rows"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(InNorvex)->Apply(Sizes)->UseRealTime();
BENCHMARK(InSqlite)->Apply(Sizes)->UseManualTime();
BENCHMARK(GroupsInNorvex)->Apply(GroupSizes)->UseRealTime();
BENCHMARK(GroupsInSqlite)->Apply(GroupSizes)->UseManualTime();
BENCHMARK(WholeGroupsInNorvex)->Apply(GroupSizes)->UseManualTime();
BENCHMARK(WholeGroupsInSqlite)->Apply(GroupSizes)->UseManualTime();

}  // namespace
}  // namespace norvex
