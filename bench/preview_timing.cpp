// preview_timing REPORT: previews the report, turns pages all through it, and prints what run.py reads: when
// page 1 was on the screen and when the layout was done, in seconds of the monotonic clock, and the slowest
// page turn.
#include <QApplication>
#include <chrono>
#include <cstdio>

#include "platform/desktop/qt/qt_desktop.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/printpreview/preview_window.h"
#include "shared/classes/printpreview/print_preview_form.h"

namespace norvex {
namespace {

constexpr int kTurns = 50;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double SlowestTurn(PrintPreviewForm& form) {
  double slowest = 0;
  for (int turn = 1; turn <= kTurns; ++turn) {
    form.GoToPage(std::max(1, (form.TotalReportPages() - 1) * turn / kTurns));
    QApplication::processEvents();
    const double start = Now();
    form.GoToNextPage();
    form.repaint();
    QApplication::sync();
    slowest = std::max(slowest, Now() - start);
  }
  return slowest;
}

int Run(const char* report) {
  QtDesktop desktop("preview_timing");
  Norvex library(desktop);
  RegisterPreviewWindow(library.Writers());

  double firstPage = 0;
  QTimer watch;
  watch.callOnTimeout([&] {
    auto* form = dynamic_cast<PrintPreviewForm*>(QApplication::activeModalWidget());
    if (!form || form->ActiveReportPage() == 0) return;
    if (firstPage == 0) {
      form->repaint();
      firstPage = Now();
    }
    if (!form->ReportIsDone()) return;
    const double done = Now();
    std::printf("%f %f %f\n", firstPage, done, SlowestTurn(*form));
    form->Release();
  });
  watch.start(1);
  const auto writer = library.CreateWriter("PreviewFile");
  const ResultCode result = writer->Save(report);
  return LogOutcome(desktop, writer->GetDiagnostics(), result);
}

}  // namespace
}  // namespace norvex

int main(int argc, char** argv) {
  return argc == 2 ? norvex::Run(argv[1]) : norvex::kExitFailed;
}
