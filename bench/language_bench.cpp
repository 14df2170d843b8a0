/*
 * Measures two costs of the language runtime: evaluating a ledger's field expressions while
 * stepping through a table, and calling a program file from an expression. Both benchmarks write
 * their input to a temporary folder and build their expressions before the timed loop, so that
 * setup is not counted.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/files/file.h"
#include "platform/language/expression.h"
#include "platform/language/runtime.h"
#include "platform/table/table_writer.h"

namespace norvex {
namespace {

void WriteSales(const std::string& path) {
  TableWriter writer(path, ParseColumns("ID:I REGION:C12 SOLD:D CUSTOMER:C30 ITEM:C12 QTY:N4 AMOUNT:N10.2"));
  // Row 1 gets QTY 7919 % 97 = 62 and AMOUNT 79.19. The largest product, 99,999 * 7919 =
  // 791,892,081, still fits an int; from about 271,000 rows on it would overflow.
  for (int i = 0; i < 100'000; ++i) {
    writer.Append({{"ID", 1'000'000 + i},
                   {"REGION", "Region 0001"},
                   {"SOLD", Date{2460311 + i % 366}},
                   {"CUSTOMER", i % 2 == 0 ? "Meridian Juniper" : "Alpine Harbor"},
                   {"ITEM", "Lantern"},
                   {"QTY", i * 7919 % 97},
                   {"AMOUNT", Number{i * 7919 % 100'000 / 100.0, 2}}});
  }
  writer.Close();
}

// One record step and the six expressions of a ledger's detail band.
void LedgerRecord(benchmark::State& state) {
  const TemporaryFolder folder;
  WriteSales(folder / "sales.dbf");
  Runtime runtime;
  WorkArea& sales = runtime.Use(folder / "sales.dbf");
  const std::vector<Expression> cells = {Expression("sales.id"),
                                         Expression("sales.sold"),
                                         Expression("ALLTRIM(sales.customer) + ' Ltd'"),
                                         Expression("UPPER(sales.item)"),
                                         Expression("sales.qty"),
                                         Expression("sales.amount")};
  for ([[maybe_unused]] auto pass : state) {
    for (const Expression& cell : cells) benchmark::DoNotOptimize(cell.Evaluate(runtime));
    sales.Skip(1);
    // Going back to the top lets the benchmark make more passes than the table has rows; otherwise
    // later passes would evaluate the cells past the last record.
    if (sales.Eof()) sales.GoTop();
  }
}
BENCHMARK(LedgerRecord);

void CallOfProgramFile(benchmark::State& state) {
  const TemporaryFolder folder;
  WriteFile(folder / "gross.prg", "LPARAMETERS net\nLOCAL tax\ntax = net * 0.2\nRETURN net + tax\n");
  Runtime runtime;
  // Gross is found through this path, as gross.prg; for 100 it returns 100 + 20 = 120.
  runtime.searchPath = folder.Path();
  const Expression call("Gross(100)");
  for ([[maybe_unused]] auto pass : state) benchmark::DoNotOptimize(call.Evaluate(runtime));
}
BENCHMARK(CallOfProgramFile);

}  // namespace
}  // namespace norvex
