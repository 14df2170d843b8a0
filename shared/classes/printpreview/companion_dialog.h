#pragma once

#include <QDialog>

namespace norvex {

class PrintPreviewForm;

// A dialog of the preview window: not modal, always on top, and only hidden when it is closed. The window's
// toolbar is disabled while it is visible.
class CompanionDialog : public QDialog {
 public:
  explicit CompanionDialog(PrintPreviewForm& form);

  void setVisible(bool visible) override;
  // Shows it and gives it the keyboard.
  void Present();

 protected:
  PrintPreviewForm& oPrintPreviewForm;
};

}  // namespace norvex
