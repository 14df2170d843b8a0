/*
 * Runs QtDesktop with a display that cannot be reached and then on Qt's offscreen platform, which
 * needs no screen. The environment variables decide which, so they are set before the desktop is
 * constructed. A modal dialog blocks the call that opens it, so the answer is queued beforehand
 * and runs inside the dialog's event loop.
 */
#include "platform/desktop/qt/qt_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "tests/support/environment.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

// The timer fires once, so each dialog needs its own call just before it opens.
template <typename Dialog>
void WhenShown(const std::function<void(Dialog&)>& action) {
  QTimer::singleShot(0, [action] { action(dynamic_cast<Dialog&>(*QApplication::activeModalWidget())); });
}

TEST(QtDesktop, FallsBackToTheTerminalWhenTheDisplayIsStale) {
  const ScopedVariable display("DISPLAY", ":987");
  // With these two unset, the stale DISPLAY is what Qt has to go by.
  const ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
  const ScopedVariable platform("QT_QPA_PLATFORM", std::nullopt);
  testing::internal::CaptureStderr();
  QtDesktop desktop("program");
  EXPECT_FALSE(desktop.HasDisplay());
  desktop.ShowStatus("1% converted");
  desktop.ShowError("No.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "program: error: No.\n");
}

TEST(QtDesktop, ShowsStatusMessageAndPicker) {
  const ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
  QtDesktop desktop("program");
  ASSERT_TRUE(desktop.HasDisplay());
  // Qt allows one application object per process, so a nested session has to manage with the
  // existing one.
  EXPECT_TRUE(GuiSession("nested").HasDisplay());

  desktop.ShowStatus("1% converted");
  desktop.ShowStatus("2% converted");
  // The second status reuses the window of the first, and an empty one takes it away.
  ASSERT_EQ(QApplication::topLevelWidgets().size(), 1);
  EXPECT_EQ(dynamic_cast<QLabel&>(*QApplication::topLevelWidgets()[0]).text().toStdString(), "2% converted");
  desktop.ShowStatus("");
  EXPECT_TRUE(QApplication::topLevelWidgets().empty());

  std::string shown;
  WhenShown<QMessageBox>([&](auto& box) {
    shown = (box.windowTitle() + ": " + box.text()).toStdString();
    box.accept();
  });
  desktop.ShowError("File é does not exist.");
  EXPECT_EQ(shown, "Error: File é does not exist.");

  const TemporaryFolder folder;
  WriteFile(folder / "a.dbf", "");
  WhenShown<QDialog>([&](QDialog& picker) {
    picker.findChild<QLineEdit*>()->setText(ToQString(folder / "a.dbf"));
    picker.accept();
  });
  EXPECT_EQ(desktop.PickTable(), folder / "a.dbf");
  WhenShown<QDialog>(&QDialog::reject);
  EXPECT_EQ(desktop.PickTable(), std::nullopt);
}

}  // namespace
}  // namespace norvex::test
