// A table with a damaged structural index: every tag walks forwards and back alike, and seeks, or fails with
// an error. A walk that does not end is a hang that the fuzzer reports.
#include <vector>

#include "fuzz/fuzz_files.h"
#include "platform/language/runtime.h"

namespace {

norvex::fuzz::InputFolder folder({"fuzz.dbf", "fuzz.cdx"});

// Whatever the index holds, skipping back from the end must meet the records of the walk forward again.
void WalkBothWays(norvex::WorkArea& area) {
  std::vector<norvex::RecordNumber> forward;
  for (area.GoTop(); !area.Eof(); area.Skip(1)) forward.push_back(area.RecNo());
  for (auto record = forward.rbegin(); record != forward.rend(); ++record) {
    area.Skip(-1);
    if (area.RecNo() != *record) __builtin_trap();
  }
  area.Skip(-1);
  if (!area.Bof()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folder.Write({reinterpret_cast<const char*>(data), size});
  norvex::Runtime runtime;
  norvex::fuzz::ExpectOnlyErrors([&] {
    norvex::WorkArea& area = runtime.Use(folder / "fuzz.dbf");
    for (const norvex::TagInfo& tag : area.Tags()) {
      norvex::fuzz::ExpectOnlyErrors([&] {
        area.SetOrder(tag.name);
        WalkBothWays(area);
        area.SetOrder(tag.name, !tag.descending);
        WalkBothWays(area);
        area.Seek(norvex::Value{std::string("b")});
        area.Seek(norvex::Value{2});
      });
    }
  });
  return 0;
}
