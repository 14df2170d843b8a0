// query_run FOLDER STATEMENT: runs a query over the tables of a folder into a cursor, prints the seconds that
// the query took, and ends as a program that has used its result ends, freeing it. Run as a process of its
// own, it shows what the query costs a user's program from its start to its end.
#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/language/runtime.h"
#include "platform/query/query_engine.h"
#include "platform/text/error.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: query_run FOLDER STATEMENT\n", stderr);
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    auto runtime = std::make_unique<norvex::Runtime>(norvex::MakeQueryEngine());
    runtime->searchPath = argv[1];
    runtime->Run(std::string(argv[2]) + " INTO CURSOR result");
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    fmt::print("{:.6f} {}\n", seconds.count(), runtime->Evaluate("_TALLY").AsDouble());
  } catch (const norvex::Error& error) {
    fmt::print(stderr, "query_run: {}\n", error.what());
    return 2;
  }
  return 0;
}
