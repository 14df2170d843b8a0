/*
 * Runs the preview as a modal window while the report is still being laid out on the same thread.
 * ShowModal() starts two timers and an event loop; one timer starts the layout once, the other
 * refreshes the window until it is done, and Yield() lets events through meanwhile. Page turns
 * copy the rows of a page from the renderer's table into the view. Release() can end all this at
 * any moment, even from inside the layout, so code that resumes afterwards checks released_.
 */
#include "shared/classes/printpreview/print_preview_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <array>

#include "platform/desktop/desktop.h"
#include "platform/desktop/qt/gui_session.h"
#include "platform/text/error.h"
#include "shared/classes/norvex/preview/child_report.h"
#include "shared/classes/printpreview/print_preview_find.h"
#include "shared/classes/printpreview/print_preview_page.h"
#include "shared/classes/printpreview/print_preview_print.h"
#include "shared/classes/printpreview/print_preview_tool_bar.h"
#include "shared/classes/printpreview/shortcuts_bar_tool_bar.h"
#include "shared/resources/resources.h"

namespace norvex {
namespace {

constexpr int kTimerMilliseconds = 50;
// Asking the window system for events costs more than laying a record out.
constexpr int kYieldMilliseconds = 4;

struct KeyCommand {
  QKeyCombination key;
  void (PrintPreviewForm::*run)();
};

constexpr std::array<KeyCommand, 11> kKeyCommands{{
    {Qt::Key_PageUp, &PrintPreviewForm::GoToPreviousPage},
    {Qt::SHIFT | Qt::Key_PageUp, &PrintPreviewForm::GoToPreviousPage},
    {Qt::CTRL | Qt::Key_PageUp, &PrintPreviewForm::GoToFirstPage},
    {Qt::Key_Home, &PrintPreviewForm::GoToFirstPage},
    {Qt::Key_PageDown, &PrintPreviewForm::GoToNextPage},
    {Qt::SHIFT | Qt::Key_PageDown, &PrintPreviewForm::GoToNextPage},
    {Qt::CTRL | Qt::Key_PageDown, &PrintPreviewForm::GoToLastPage},
    {Qt::Key_End, &PrintPreviewForm::GoToLastPage},
    {Qt::CTRL | Qt::Key_F, &PrintPreviewForm::ShowFindDialog},
    {Qt::CTRL | Qt::Key_F4, &PrintPreviewForm::Release},
    {Qt::Key_Escape, &PrintPreviewForm::Release},
}};

// Null for a key that does not scroll.
QPoint ScrollDistance(QKeyCombination key) {
  // Shift turns the step of 40 pixels into 20. Ctrl or Alt, with or without Shift, makes the arrow
  // no scroll key.
  const bool halved = key.keyboardModifiers() == Qt::ShiftModifier;
  if (!halved && key.keyboardModifiers() != Qt::NoModifier) return {};
  const int step = halved ? kScrollStep / 2 : kScrollStep;
  switch (key.key()) {
    case Qt::Key_Up: return {0, -step};
    case Qt::Key_Down: return {0, step};
    case Qt::Key_Left: return {-step, 0};
    case Qt::Key_Right: return {step, 0};
    default: return {};
  }
}

}  // namespace

PrintPreviewForm::PrintPreviewForm(PreviewFile& renderer) : oPrintPreviewReport(renderer) {
  const QSizeF paper(renderer.Page().nPhysicalPaperWidth, renderer.Page().nPhysicalPaperLength);
  oActivePreviewPage =
      new PrintPreviewPage(renderer.GetHost().fonts, paper, ToQColor(renderer.nBackGroundColor), this);
  oActivePreviewPage->onLinkClicked = [this](const PreviewRow& row) { FollowLink(row); };
  oPrintPreviewToolBar = new PrintPreviewToolBar(*this);
  oPrintPreviewContentsToolBar = new ShortcutsBarToolBar(*this);
  oPrintPreviewFind = new PrintPreviewFind(*this);
  oPrintPreviewPrint = new PrintPreviewPrint(*this);
  // The pointer is bound by value, so the print dialog must exist by now.
  ToolBar().onExportRequested = std::bind_front(&PrintPreviewPrint::Open, oPrintPreviewPrint);
  SetUpWindow();

  // The report is laid out once, whereas tmrShowReport keeps firing until that is done.
  tmrLoadReport.setSingleShot(true);
  connect(&tmrLoadReport, &QTimer::timeout, this, &PrintPreviewForm::LoadReport);
  connect(&tmrShowReport, &QTimer::timeout, this, &PrintPreviewForm::ShowReport);
}

// The companions refer to this window, so they go while it is still whole.
PrintPreviewForm::~PrintPreviewForm() {
  // Direct children only: a dialog inside another goes with its parent and would otherwise be
  // deleted twice.
  qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
}

void PrintPreviewForm::SetUpWindow() {
  constexpr std::array kStates{Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
  setCentralWidget(oActivePreviewPage);
  setWindowIcon(ResourceIcon("ico/Preview.ico"));
  setWindowModality(Qt::ApplicationModal);
  // Closing the preview must not end an application that has no other window open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setContextMenuPolicy(Qt::NoContextMenu);
  setFocus();
  setMinimumSize(100, 100);
  // With 1000 by 800 pixels available, the window gets at most 900 by 720.
  resize(QSize(1060, 860).boundedTo(screen()->availableSize() * 0.9));
  // nWindowState is used as an index unchecked and must be 0, 1 or 2: normal, minimized or
  // maximized.
  setWindowState(kStates[Renderer().nWindowState]);
  UpdateCaption();
}

void PrintPreviewForm::ShowModal() {
  show();
  ToolBar().Place();
  tmrLoadReport.start(kTimerMilliseconds);
  tmrShowReport.start(kTimerMilliseconds);
  // Release() may call quit() from an event handled within the layout. exec() then returns only
  // after LoadReport() has unwound, so no layout is left running below this window.
  modalLoop_.exec();
  // The loop also ends when the application quits, without Release() having run. After a normal
  // end this call does nothing.
  Release();
}

void PrintPreviewForm::Yield() {
  if (!sinceYield_.hasExpired(kYieldMilliseconds)) return;
  // Without waiting for the next tick of the timer, so the page appears as soon as it is complete.
  ShowDefaultPage();
  QApplication::processEvents();
  // Restarted after the events, so the time spent on them is not taken from the layout's 4
  // milliseconds.
  sinceYield_.start();
}

void PrintPreviewForm::Release() {
  if (std::exchange(released_, true)) return;
  tmrLoadReport.stop();
  tmrShowReport.stop();
  oPrintPreviewReport.Abort();
  // The child report runs inside a handler of this window, so it has to end before exec() here can
  // return.
  if (oChildReport && oChildReport->Form()) oChildReport->Form()->Release();
  for (QDialog* dialog : findChildren<QDialog*>()) dialog->hide();
  ToolBar().hide();
  hide();
  modalLoop_.quit();
}

void PrintPreviewForm::LoadReport() {
  sinceYield_.start();
  const ResultCode result = oPrintPreviewReport.LayOut();
  // The window was closed during a yield and is hidden by now; there is nothing left to fill in or
  // report.
  if (released_) return;
  // Set before ShowReport(), which needs it to accept a last page, to stop its timer and to word
  // the caption.
  lReportIsDone = true;
  oPrintPreviewFind->EnableScope(TotalReportPages() > 1);
  oPrintPreviewContentsToolBar->Populate();
  ShowReport();
  // Otherwise the pages so far would pass for the whole report. The window itself shows no message.
  if (result != cnOK) Renderer().GetHost().desktop.Log(Renderer().GetDiagnostics().Failure());
}

void PrintPreviewForm::ShowDefaultPage() {
  const int defaultPage = Renderer().nDefaultPageNumber;
  // A page is complete once a later one has begun. Default page 3 appears when page 4 begins or
  // when the layout ends; if the report then has only 2 pages, page 2 is shown.
  const bool isComplete = lReportIsDone || TotalReportPages() > defaultPage;
  if (nActiveReportPage == 0 && isComplete) GoToPage(std::min(defaultPage, TotalReportPages()));
}

void PrintPreviewForm::ShowReport() {
  ShowDefaultPage();
  if (lReportIsDone) tmrShowReport.stop();
  ToolBar().Refresh();
  UpdateCaption();
}

void PrintPreviewForm::UpdateCaption() {
  // Qt takes a single "[*]" for the place of its mark of unsaved changes.
  QString caption = ToQString(Renderer().cPrintPreviewFormTitle).replace("[*]", "[*][*]");
  // The number is the page shown once the layout is done, and the count of pages begun while it
  // runs. Before ShowModal() starts the timer, the title stands alone.
  if (lReportIsDone) {
    caption += QString("   Page %1").arg(nActiveReportPage);
  } else if (tmrShowReport.isActive()) {
    caption += QString("   Page %1 is loaded").arg(TotalReportPages());
  }
  setWindowTitle(caption);
}

bool PrintPreviewForm::IsBusy() const {
  return oChildReport || std::ranges::any_of(findChildren<QDialog*>(), &QDialog::isVisible);
}

void PrintPreviewForm::ShowPage(int page) {
  Page().Display(RowsOf(page));
  nActiveReportPage = page;
  ToolBar().Refresh();
  UpdateCaption();
}

void PrintPreviewForm::GoToPage(int page) {
  ShowPage(page);
  // After ShowPage(), because Restart() takes the active page as the start of the scope.
  oPrintPreviewFind->Restart();
}

void PrintPreviewForm::GoToFirstPage() {
  if (CanGoBack()) GoToPage(1);
}

void PrintPreviewForm::GoToPreviousPage() {
  if (CanGoBack()) GoToPage(nActiveReportPage - 1);
}

void PrintPreviewForm::GoToNextPage() {
  if (CanGoOn()) GoToPage(nActiveReportPage + 1);
}

void PrintPreviewForm::GoToLastPage() {
  if (CanGoToEnd()) GoToPage(TotalReportPages());
}

void PrintPreviewForm::ShowFindDialog() {
  oPrintPreviewFind->Present();
}

void PrintPreviewForm::FollowLink(const PreviewRow& row) {
  // A hyperlink wins over a child report. The page view announces only rows that have one of the
  // two, so childReport is set here.
  if (row.mHyperLink.empty()) return RunChildReport(*row.childReport);
  Desktop& desktop = Renderer().GetHost().desktop;
  // Called from a mouse event, and an exception must not travel through Qt's event loop.
  try {
    desktop.ShellExecute(ShellVerb::kOpen, row.mHyperLink);
  } catch (const Error& error) {
    desktop.Log(error.what());
  }
}

void PrintPreviewForm::RunChildReport(const ChildReportLink& link) {
  // oChildReport has room for one child, the one that Release() must end, so no second is started
  // beside it.
  if (oChildReport) return;
  norvex::RunChildReport(Renderer(), link, [this](PreviewFile& child) {
    ToolBar().DescribePlace(child);
    oChildReport = &child;
    ToolBar().Refresh();
  });
  oChildReport = nullptr;
  ToolBar().Refresh();
  // Release() may have closed this window together with the child; activating it would then make
  // no sense.
  if (!released_) activateWindow();
}

void PrintPreviewForm::keyPressEvent(QKeyEvent* event) {
  // Arrows and page keys on the keypad carry an extra modifier that would make each comparison
  // below fail.
  const QKeyCombination key(event->modifiers() & ~Qt::KeypadModifier, event->keyCombination().key());
  if (const QPoint distance = ScrollDistance(key); !distance.isNull()) return Page().Scroll(distance);
  // The modifiers must match exactly: Ctrl+Home is not in the table and goes on to Qt.
  const auto* command = std::ranges::find(kKeyCommands, key, &KeyCommand::key);
  if (command == kKeyCommands.end()) return QMainWindow::keyPressEvent(event);
  (this->*command->run)();
}

void PrintPreviewForm::closeEvent(QCloseEvent* event) {
  // The close button is refused while the layout runs. Escape and Ctrl+F4 call Release() directly
  // and work at that time too.
  event->setAccepted(lReportIsDone);
  if (lReportIsDone) Release();
}

}  // namespace norvex
