#pragma once

#include "shared/classes/printpreview/print_preview_print.h"
#include "tests/shared/classes/printpreview/window_fixture.h"

namespace norvex::test {

// Printing and exporting as a user does it: a button of the toolbar, then the dialog.
class OutputFixture : public WindowFixture {
 protected:
  static PrintPreviewPrint& Open(PrintPreviewForm& form, const char* button) {
    Click(form, button);
    QApplication::processEvents();
    EXPECT_TRUE(form.PrintDialog().isVisible());
    return form.PrintDialog();
  }

  static void Output(PrintPreviewForm& form, const char* button) { Open(form, button).cmdOk->click(); }

  std::string Exported(const std::string& extension) const {
    return report.Folder() / ("report." + extension);
  }
};

}  // namespace norvex::test
