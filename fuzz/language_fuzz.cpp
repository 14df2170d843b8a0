// Report code of any text: the first byte says whether the rest is an expression or a program. Either works
// or fails with an error; code that runs for ever meets the run time's step limit. It writes no file.
#include <filesystem>

#include "fuzz/fuzz_files.h"
#include "platform/files/paths.h"
#include "platform/language/runtime.h"
#include "platform/query/query_engine.h"

namespace {

const norvex::TemporaryFolder folder;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view code(reinterpret_cast<const char*>(data) + 1, size - 1);
  const norvex::InFolder inFolder(folder.Path());
  norvex::Runtime runtime(norvex::MakeQueryEngine());
  runtime.stepLimit = 20'000;
  runtime.Run(
      "CREATE CURSOR people (id I, name C(12), born D, paid Y, notes M NULL)\n"
      "INSERT INTO people VALUES (1, 'Ash', {^2024-02-29}, 12.5, 'a note')\n"
      "INSERT INTO people VALUES (2, 'Elm', {}, -3, .NULL.)\n"
      "GO TOP\n");
  norvex::fuzz::ExpectOnlyErrors([&] {
    if (data[0] % 2 == 0) {
      runtime.Evaluate(code);
    } else {
      runtime.Run(code);
    }
  });
  if (!std::filesystem::is_empty(folder.Path())) __builtin_trap();
  return 0;
}
