// Shows a report in the preview window: example-preview REPORT
#include "platform/desktop/qt/qt_desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/norvex/preview/preview_file.h"
#include "shared/classes/printpreview/preview_window.h"

int main(int argc, char** argv) {
  norvex::EraseUnfinishedFilesOnSignals();
  norvex::QtDesktop desktop("example-preview");
  if (argc != 2) {
    desktop.Log("usage: example-preview REPORT");
    return norvex::kExitFailed;
  }
  norvex::Norvex library(desktop);
  norvex::RegisterPreviewWindow(library.Writers());

  const auto writer = library.CreateWriter("PreviewFile");
  dynamic_cast<norvex::PreviewFile&>(*writer).nToolBarDockType = norvex::kDockTop;
  const norvex::ResultCode result = writer->Save(argv[1]);
  return norvex::LogOutcome(desktop, writer->GetDiagnostics(), result);
}
