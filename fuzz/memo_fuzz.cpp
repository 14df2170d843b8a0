// A table and its memo file, both damaged at will: every memo reads or fails with an error.
#include "fuzz/fuzz_files.h"
#include "platform/table/table.h"

namespace {

norvex::fuzz::InputFolder folder({"fuzz.dbf", "fuzz.fpt"});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folder.Write({reinterpret_cast<const char*>(data), size});
  norvex::fuzz::ExpectOnlyErrors([] {
    const auto table = norvex::OpenTable(folder / "fuzz.dbf");
    for (norvex::RecordNumber record = 1; record <= table->RecordCount(); ++record) {
      for (size_t column = 0; column < table->Columns().size(); ++column) {
        norvex::fuzz::ExpectOnlyErrors([&] { table->Read(record, column); });
      }
    }
  });
  return 0;
}
