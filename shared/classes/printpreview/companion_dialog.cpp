/*
 * Keeps the preview window's toolbar in step with the visibility of its dialogs.
 */
#include "shared/classes/printpreview/companion_dialog.h"

#include "shared/classes/printpreview/print_preview_form.h"
#include "shared/classes/printpreview/print_preview_tool_bar.h"

namespace norvex {

CompanionDialog::CompanionDialog(PrintPreviewForm& form)
    : QDialog(&form, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      oPrintPreviewForm(form) {}

void CompanionDialog::setVisible(bool visible) {
  // The base class goes first, so that Refresh finds the new visibility. Qt's show and hide come
  // through here too.
  QDialog::setVisible(visible);
  oPrintPreviewForm.ToolBar().Refresh();
}

void CompanionDialog::Present() {
  show();
  raise();
  activateWindow();
}

}  // namespace norvex
