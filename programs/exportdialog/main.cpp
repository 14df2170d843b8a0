/*
 * Takes a report and an optional scope from the command line, runs the export dialog in its hidden
 * variant on them, and returns the dialog's status as the exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/desktop/qt/qt_desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/forms/export_dialog.h"

namespace norvex {
namespace {

constexpr auto kUsage = R"(Usage: exportdialog REPORT [SCOPE]

Writes a report as a PDF file beside it, and opens that file.

  REPORT  the report definition; its extension may be left out
  SCOPE   "for CONDITION", "while CONDITION" or both, as one argument, with the keywords in lower case

Without a display, messages go to standard error and the path of a missing table is read from standard input.
The environment variable p_path lists further folders in which tables are looked for.

Exit status: 0 written, 3 written with warnings, 2 failed.
)";

int Run(std::vector<std::string> arguments) {
  // Help that was asked for goes to standard output and counts as success, while wrong arguments
  // send the same text to standard error and fail.
  const bool wantsHelp = !arguments.empty() && arguments[0] == "--help";
  if (wantsHelp || arguments.empty() || arguments.size() > 2) {
    std::fputs(kUsage, wantsHelp ? stdout : stderr);
    return wantsHelp ? kExitClean : kExitFailed;
  }
  // A scope that was left out becomes an empty string.
  arguments.resize(2);

  // The dialog uses the library and the library the desktop, so they are made in this order and
  // destroyed in reverse.
  QtDesktop desktop("exportdialog", WithoutDisplay::kHiddenWidgets);
  Norvex library(desktop);
  frmNorvex dialog(library.GetHost(), frmNorvex::Variant::kHidden, arguments[0], arguments[1]);
  dialog.exec();
  return dialog.Status();
}

}  // namespace
}  // namespace norvex

int main(int argc, char** argv) {
  // Comes before Run, so that it is in place before any output is begun.
  norvex::EraseUnfinishedFilesOnSignals();
  return norvex::Run({argv + 1, argv + argc});
}
