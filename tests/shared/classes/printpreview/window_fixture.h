#pragma once

#include <QApplication>
#include <QTest>
#include <functional>

#include "platform/desktop/qt/gui_session.h"
#include "shared/classes/printpreview/print_preview_form.h"
#include "shared/classes/printpreview/print_preview_page.h"
#include "shared/classes/printpreview/print_preview_tool_bar.h"
#include "tests/support/environment.h"
#include "tests/support/reports/conversion_test.h"

namespace norvex::test {

// The real preview window on a screen that nobody sees. Scripts run inside its modal showing.
class WindowFixture : public ConversionTest {
 protected:
  using Script = std::function<void(PrintPreviewForm& form)>;

  WindowFixture();
  ~WindowFixture() override;

  // Shows `report` with `settings`, runs the script once the layout is done and closes the window.
  ResultCode Preview(const Script& script);
  // The same for the window that opens next, such as a child report's. The test fails unless the script runs.
  void WhenDone(const Script& script);
  // Runs the script in the yield that follows this record of a report that prints "Paused(id)".
  void DuringLayout(int record, const Script& script);

  // Gives the report that many pages, each with one field at its top that shows the record's ID.
  void MakePages(int count);

  // To the control that has the keyboard in that window.
  static void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  static void Click(QWidget& window, const char* control);
  static void Click(PrintPreviewForm& form, const PreviewRow& row);
  // The names of the toolbar's enabled controls, with blanks between them.
  static std::string Enabled(PrintPreviewForm& form);

  template <typename Control = QWidget>
  static Control& Find(QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(name);
    if (!control) throw Error("no control {}", name);
    return *control;
  }

  ScopedVariable platform{"QT_QPA_PLATFORM", "offscreen"};
  GuiSession session{"test"};
  PreviewSettings settings;
  int waitingScripts = 0;
};

}  // namespace norvex::test
