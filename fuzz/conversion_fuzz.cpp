// A small report whose definition, memos, table and index are damaged at will, converted by the writer that
// the first byte chooses. The conversion succeeds or reports an error; it never crashes or hangs, leaves
// the current folder as it was, and writes no link that a browser would run as code.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_files.h"
#include "platform/files/paths.h"
#include "shared/classes/norvex/norvex.h"
#include "tests/support/reports/browser_links.h"
#include "tests/support/reports/fake_desktop.h"

namespace {

norvex::fuzz::InputFolder folder({"report.frx", "report.frt", "data.dbf", "data.fpt", "data.cdx"});
const norvex::TemporaryFolder output;
const norvex::TemporaryFolder temporary;  // becomes the system's temporary folder
// Set NORVEX_FUZZ_SHOW to see how each conversion ended, when trying a find again.
const bool show = std::getenv("NORVEX_FUZZ_SHOW") != nullptr;

const std::pair<const char*, int> kWriters[] = {{"XMLFile", norvex::cnXML},   {"PDFFile", norvex::cnPDF},
                                                {"HTMLFile", norvex::cnHTML}, {"WordFile", norvex::cnWORD},
                                                {"WordFile", norvex::cnRTF},  {"ExcelFile", norvex::cnEXCEL}};

// A conversion turns every exception into a failed write, with the exception's message. One from the C++
// library means that some code did not check what it was given, which the fuzzer must hear of.
bool ComesFromTheLibrary(std::string_view failure) {
  for (const char* start :
       {"basic_string", "vector::", "deque::", "map::", "unordered_map::", "array::", "std::", "bad optional",
        "cannot create std::", "stoi", "stol", "stoul", "stoll", "stof", "stod"}) {
    if (failure.starts_with(start)) return true;
  }
  return false;
}

bool WritesAScriptLink(int fileType, const std::string& output) {
  if (fileType != norvex::cnHTML || !std::filesystem::is_regular_file(output)) return false;
  for (const std::string& link : norvex::test::AttributeValues(norvex::ReadFile(output), "HREF")) {
    if (norvex::test::RunsCodeInABrowser(link)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TMPDIR", temporary.Path().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& [className, fileType] = kWriters[data[0] % std::size(kWriters)];
  folder.Write({reinterpret_cast<const char*>(data) + 1, size - 1});
  const std::string before = norvex::CurrentFolder();
  {
    norvex::test::FakeDesktop desktop;
    norvex::Norvex library(desktop);
    library.GetRuntime().stepLimit = 20'000;
    const auto writer = library.CreateWriter(className, fileType);
    writer->cSaveFolder = output.Path();
    const norvex::ResultCode result = writer->Save(folder / "report.frx");
    const std::string& failure = writer->GetDiagnostics().Failure();
    if (show) std::fprintf(stderr, "%s: %d %s\n", className, result, failure.c_str());
    if (ComesFromTheLibrary(failure) || WritesAScriptLink(fileType, writer->OutputPath())) __builtin_trap();
  }
  if (norvex::CurrentFolder() != before || !std::filesystem::is_empty(temporary.Path())) __builtin_trap();
  for (const auto& file : std::filesystem::directory_iterator(output.Path()))
    std::filesystem::remove_all(file);
  return 0;
}
