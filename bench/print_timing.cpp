// print_timing REPORT PAGES...: previews the report and prints, for each count, the least seconds that it
// took to turn that many of its pages into a print job.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <numeric>

#include "platform/desktop/qt/gui_session.h"
#include "platform/desktop/terminal_desktop.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/printpreview/preview_window.h"
#include "shared/classes/printpreview/print_preview_form.h"

namespace norvex {
namespace {

constexpr int kRuns = 3;

// Counts the jobs instead of printing them, which lets Run check at the end that all the expected
// jobs arrived.
struct PaperlessDesktop : TerminalDesktop {
  using TerminalDesktop::TerminalDesktop;
  void Print(const PrintJob& /*job*/) override { ++jobs; }
  int jobs = 0;
};

double SecondsToPrint(PrintPreviewForm& form, int pages) {
  PageSelection selection{.pages = std::vector<int>(pages)};
  // Selects the first pages of the report: a count of 3 gives pages 1, 2 and 3. The caller makes
  // sure that the report has that many.
  std::iota(selection.pages.begin(), selection.pages.end(), 1);
  double least = std::numeric_limits<double>::max();
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    form.PrintReport(cnPREVIEW, selection);
    least = std::min(least, static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  return least;
}

int Run(const char* report, std::span<char*> counts) {
  const GuiSession session("print_timing", WithoutDisplay::kHiddenWidgets);
  PaperlessDesktop desktop("print_timing");
  Norvex library(desktop);
  RegisterPreviewWindow(library.Writers());

  QTimer watch;
  // Runs on each tick while Save has the preview open, and does nothing until the layout is
  // complete, so that layout time stays out of the measurement.
  watch.callOnTimeout([&] {
    auto* form = dynamic_cast<PrintPreviewForm*>(QApplication::activeModalWidget());
    if (!form || !form->ReportIsDone()) return;
    for (const char* count : counts) {
      const int pages = std::stoi(count);
      // A count beyond the report's length prints no line and adds no jobs.
      if (pages <= form->TotalReportPages()) std::printf("%f\n", SecondsToPrint(*form, pages));
    }
    form->Release();
  });
  // Started before Save, since the callback has to do its work while that call is still running.
  watch.start(10);
  library.CreateWriter("PreviewFile")->Save(report);
  // With three runs for each count, the counts 1, 10 and 500 on a report of 20 pages give 6 jobs
  // instead of 9, and the program fails.
  return desktop.jobs == kRuns * std::ssize(counts) ? kExitClean : kExitFailed;
}

}  // namespace
}  // namespace norvex

int main(int argc, char** argv) {
  return argc > 2 ? norvex::Run(argv[1], {argv + 2, argv + argc}) : norvex::kExitFailed;
}
