// A table with a damaged structural index: every tag walks forwards and back, and seeks, or fails with an
// error. A walk that does not end is a hang that the fuzzer reports.
#include "fuzz/fuzz_files.h"
#include "platform/language/runtime.h"

namespace {

norvex::fuzz::InputFolder folder({"fuzz.dbf", "fuzz.cdx"});

void WalkBothWays(norvex::WorkArea& area) {
  area.GoTop();
  int64_t steps = 0;
  for (; !area.Eof(); ++steps) area.Skip(1);
  area.Skip(-steps);
  area.GoBottom();
  area.Skip(-1);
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
