/*
 * Runs test scripts while the preview window is showing, when the test itself is blocked inside
 * Save. WhenDone polls with a timer until the expected window has finished its layout, and
 * DuringLayout hooks into the function Paused that the report evaluates. Both must therefore be
 * called before Preview or from a running script. waitingScripts counts the scripts still due, and
 * the destructor fails the test if one never ran.
 */
#include "tests/shared/classes/printpreview/window_fixture.h"

#include <QThread>

#include "shared/classes/printpreview/preview_window.h"

namespace norvex::test {
namespace {

// Null while no window is modal or while the modal one is something other than a preview.
PrintPreviewForm* InnermostForm() {
  return dynamic_cast<PrintPreviewForm*>(QApplication::activeModalWidget());
}

auto FormCount() {
  return std::ranges::count_if(QApplication::topLevelWidgets(), [](QWidget* window) {
    return dynamic_cast<PrintPreviewForm*>(window) != nullptr;
  });
}

}  // namespace

WindowFixture::WindowFixture() {
  RegisterPreviewWindow(library.Writers());
  // Returns its argument, so a report prints the same whether or not a script is hooked in.
  library.GetRuntime().DefineFunction("Paused", [](auto arguments) { return arguments[0]; });
  settings.nWindowState = kWindowNormal;
  settings.nToolBarDockType = kDockTop;
}

WindowFixture::~WindowFixture() {
  EXPECT_EQ(waitingScripts, 0);
}

ResultCode WindowFixture::Preview(const Script& script) {
  if (script) WhenDone(script);
  const auto writer = library.CreateWriter("PreviewFile");
  dynamic_cast<PreviewSettings&>(*writer) = settings;
  return writer->Save(report.Write());
}

void WindowFixture::WhenDone(const Script& script) {
  ++waitingScripts;
  auto* timer = new QTimer(qApp);
  // The depth is fixed at the call: 1 for a first window, 2 for a child opened from it. A timer
  // for the outer window thus keeps quiet while the child is open.
  timer->callOnTimeout([this, timer, script, depth = FormCount() + 1] {
    PrintPreviewForm* form = InnermostForm();
    if (!form || FormCount() != depth || !form->ReportIsDone()) return;
    // Stopped first, because processEvents and the script run the event loop, where the timer
    // would fire again.
    timer->stop();
    --waitingScripts;
    QApplication::processEvents();
    script(*form);
    // Ends the modal showing, so that the blocked Save can return.
    form->Release();
  });
  timer->start(5);
}

void WindowFixture::DuringLayout(int record, const Script& script) {
  ++waitingScripts;
  library.GetRuntime().DefineFunction("Paused", [this, record, script](auto arguments) {
    if (arguments[0] != Value(record)) return arguments[0];
    // Runs when the layout next lets events through, not inside the evaluation of the field.
    QTimer::singleShot(0, [this, script] {
      --waitingScripts;
      QTest::qWait(120);  // for the show timer
      script(*InnermostForm());
    });
    QThread::msleep(20);  // the window looks for events only every few milliseconds
    return arguments[0];
  });
}

void WindowFixture::MakePages(int count) {
  report.Numbered(count).Detail(400, {Field("Paused(id)")});
}

void WindowFixture::Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // Without a focused control the key goes to the window itself.
  QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, modifiers);
}

void WindowFixture::Click(QWidget& window, const char* control) {
  QWidget& button = Find(window, control);
  // A check box or an option takes no click in the room beside its caption.
  QTest::mouseClick(&button, Qt::LeftButton, {}, {8, button.height() / 2});
}

void WindowFixture::Click(PrintPreviewForm& form, const PreviewRow& row) {
  QTest::mouseClick(form.Page().viewport(), Qt::LeftButton, {}, form.Page().RectOf(row).center().toPoint());
}

std::string WindowFixture::Enabled(PrintPreviewForm& form) {
  QStringList names;
  for (QAction* action : form.ToolBar().actions()) {
    const QWidget* control = form.ToolBar().widgetForAction(action);
    if (!action->isSeparator() && action->isVisible() && control->isEnabled()) names << control->objectName();
  }
  return names.join(' ').toStdString();
}

}  // namespace norvex::test
