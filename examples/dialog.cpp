// Opens the export dialog: example-dialog [REPORT]
#include "platform/desktop/qt/qt_desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/printpreview/preview_window.h"
#include "shared/forms/export_dialog.h"

int main(int argc, char** argv) {
  norvex::EraseUnfinishedFilesOnSignals();
  norvex::QtDesktop desktop("example-dialog");
  // Checked before the library and the dialog are built, so a run without a display ends with an
  // error message.
  if (!desktop.HasDisplay()) {
    desktop.ShowError("The dialog needs a display.");
    return norvex::kExitFailed;
  }
  norvex::Norvex library(desktop);
  norvex::RegisterPreviewWindow(library.Writers());
  norvex::frmNorvex dialog(library.GetHost(), norvex::frmNorvex::Variant::kVisible, argc > 1 ? argv[1] : "");
  dialog.exec();
  // Read after exec, which returns only once the dialog has closed.
  return dialog.Status();
}
