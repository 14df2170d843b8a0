#pragma once

#include <cstdint>

#include "shared/classes/printpreview/companion_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace norvex {

struct PreviewRow;

// The find dialog: searches the labels and fields that have been laid out, and highlights one hit at a time.
class PrintPreviewFind : public CompanionDialog {
 public:
  explicit PrintPreviewFind(PrintPreviewForm& form);

  void EnableScope(bool enabled);
  // Ends the highlight; the next search starts at the beginning of the scope.
  void Restart();

  void setVisible(bool visible) override;

 private:
  struct PageRange {
    int nStartPage = 1;
    int nEndPage = 1;
  };

  void changeEvent(QEvent* event) override;

  QLayout* MakeSearchRow();
  QGroupBox* MakeOptions();
  QGroupBox* MakeScope();
  QLayout* MakeButtons();

  void SetStartEndPages();
  void RememberText();
  void FindNext();
  // The number of the next hit, or 0.
  int64_t Scan() const;
  void Select(const PreviewRow& hit);
  void TurnTo(int page);

  QComboBox* cmbText = nullptr;
  QPushButton* cmdFind = nullptr;
  QCheckBox* chkCase = nullptr;
  QCheckBox* chkMatchWholeWord = nullptr;
  QCheckBox* chkWrapAround = nullptr;
  QGroupBox* opgScope = nullptr;
  QRadioButton* optCurrentPage = nullptr;
  QRadioButton* optFromFirstPage = nullptr;

  PageRange scope_;                 // as the scope last set it; wrapping around starts from here
  PageRange rest_;                  // of the next search
  int64_t nSelectedItemNumber = 0;  // the last hit; only later rows are searched
};

}  // namespace norvex
