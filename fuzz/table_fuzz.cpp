// A table file of any content: opening it and reading every field of every record either works or fails
// with an error.
#include "fuzz/fuzz_files.h"
#include "platform/table/table.h"

namespace {

norvex::fuzz::InputFolder folder({"fuzz.dbf"});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  norvex::WriteFile(folder / "fuzz.dbf", {reinterpret_cast<const char*>(data), size});
  norvex::fuzz::ExpectOnlyErrors([] {
    const auto table = norvex::OpenTable(folder / "fuzz.dbf");
    for (norvex::RecordNumber record = 0; record <= table->RecordCount() + 1; ++record) {
      table->IsDeleted(record);
      for (size_t column = 0; column < table->Columns().size(); ++column) table->Read(record, column);
    }
  });
  return 0;
}
