// preview_timing REPORT: previews the report, turns pages all through it, and prints what run.py reads: when
// page 1 was on the screen and when the layout was done (seconds of the monotonic clock), the seconds of the
// slowest page turn, the peak memory in megabytes, the pages, and the seconds of a search through all of them
// that finds nothing.
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <limits>

#include "platform/desktop/qt/qt_desktop.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/printpreview/preview_window.h"
#include "shared/classes/printpreview/print_preview_find.h"
#include "shared/classes/printpreview/print_preview_form.h"

namespace norvex {
namespace {

constexpr int kTurns = 50;
constexpr int kSearches = 5;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

double SlowestTurn(PrintPreviewForm& form) {
  form.setGeometry(form.screen()->geometry());  // there is no window manager to maximise it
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

// The find dialog, as the user fills it in. The fastest of a few searches.
double SecondsToFindNothing(PrintPreviewForm& form) {
  form.GoToPage(1);
  form.ShowFindDialog();
  auto& dialog = *form.findChild<PrintPreviewFind*>();
  dialog.findChild<QRadioButton*>("optFromFirstPage")->click();
  dialog.findChild<QComboBox*>("cmbText")->setEditText("no row holds this");
  double fastest = std::numeric_limits<double>::max();
  for (int search = 0; search < kSearches; ++search) {
    const double start = Now();
    dialog.findChild<QPushButton*>("cmdFind")->click();
    fastest = std::min(fastest, Now() - start);
  }
  dialog.hide();
  return fastest;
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
    const double slowestTurn = SlowestTurn(*form);
    const double find = SecondsToFindNothing(*form);
    std::printf("%f %f %f %f %d %f\n", firstPage, done, slowestTurn, PeakMegabytes(),
                form->TotalReportPages(), find);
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
