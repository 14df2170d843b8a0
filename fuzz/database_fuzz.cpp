// A damaged database container: reading it, finding its tables and views and opening them either works or
// fails with an error.
#include "fuzz/fuzz_files.h"
#include "platform/language/runtime.h"
#include "platform/query/query_engine.h"

namespace {

norvex::fuzz::InputFolder folder({"fuzz.dbc", "fuzz.dct", "fuzz.dbf"});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folder.Write({reinterpret_cast<const char*>(data), size});
  norvex::fuzz::ExpectOnlyErrors([] {
    const norvex::Database database(folder / "fuzz.dbc");
    database.FindTablePath("fuzz");
    database.FindView("v");
    database.FieldNames(folder / "fuzz.dbf");
  });
  norvex::Runtime runtime(norvex::MakeQueryEngine());
  norvex::fuzz::ExpectOnlyErrors([&] { runtime.Use(folder / "fuzz.dbf"); });
  norvex::fuzz::ExpectOnlyErrors([&] {
    runtime.CurrentDatabase() = runtime.OpenDatabase(folder / "fuzz.dbc");
    norvex::fuzz::ExpectOnlyErrors([&] { runtime.Use("fuzz", "t"); });
    norvex::fuzz::ExpectOnlyErrors([&] { runtime.Use("v"); });
  });
  return 0;
}
