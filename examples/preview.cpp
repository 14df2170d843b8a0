// Shows a report in the preview window: example-preview REPORT
#include <cstdio>
#include <string_view>

#include "platform/desktop/qt/qt_desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/norvex/preview/preview_file.h"
#include "shared/classes/printpreview/preview_window.h"

namespace {

constexpr auto kUsage = R"(Usage: example-preview REPORT

Shows a report in the preview window.

  REPORT  the report definition; its extension may be left out

Exit status: 0 shown, 3 shown with warnings, 2 failed.
)";

}  // namespace

int main(int argc, char** argv) {
  norvex::EraseUnfinishedFilesOnSignals();
  const bool wantsHelp = argc == 2 && std::string_view(argv[1]) == "--help";
  // Exactly one argument is accepted, and --help in that place is taken as the option, not as a
  // report's name.
  if (wantsHelp || argc != 2) {
    std::fputs(kUsage, wantsHelp ? stdout : stderr);
    return wantsHelp ? norvex::kExitClean : norvex::kExitFailed;
  }
  norvex::QtDesktop desktop("example-preview");
  norvex::Norvex library(desktop);
  norvex::RegisterPreviewWindow(library.Writers());

  const auto writer = library.CreateWriter("PreviewFile");
  // Set before Save, which shows the window. A cast to a reference throws std::bad_cast if the
  // writer is of another class, instead of going on with a wrong type.
  dynamic_cast<norvex::PreviewFile&>(*writer).nToolBarDockType = norvex::kDockTop;
  const norvex::ResultCode result = writer->Save(argv[1]);
  return norvex::LogOutcome(desktop, writer->GetDiagnostics(), result);
}
