// A query of any text over two small cursors: it gives a result or fails with an error, and writes no file.
#include <filesystem>

#include "fuzz/fuzz_files.h"
#include "platform/files/paths.h"
#include "platform/language/runtime.h"
#include "platform/query/query_engine.h"

namespace {

const norvex::TemporaryFolder folder;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const norvex::InFolder inFolder(folder.Path());
  norvex::Runtime runtime(norvex::MakeQueryEngine());
  runtime.stepLimit = 20'000;
  runtime.Run(
      "CREATE CURSOR orders (id I, client I, amount Y, placed T, memo M)\n"
      "INSERT INTO orders VALUES (1, 1, 10.25, {^2025-01-02 10:00}, 'first')\n"
      "INSERT INTO orders VALUES (2, 1, 99, {^2025-03-04 11:30}, '')\n"
      "INSERT INTO orders VALUES (3, 2, -4, {}, 'third')\n"
      "CREATE CURSOR clients (id I, name C(10) NULL)\n"
      "INSERT INTO clients VALUES (1, 'Ash')\n"
      "INSERT INTO clients VALUES (2, .NULL.)\n");
  norvex::fuzz::ExpectOnlyErrors([&] {
    runtime.Queries().Execute(runtime, {reinterpret_cast<const char*>(data), size});
  });
  if (!std::filesystem::is_empty(folder.Path())) __builtin_trap();
  return 0;
}
