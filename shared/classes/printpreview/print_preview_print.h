#pragma once

#include <QComboBox>

#include "shared/classes/norvex/engine/preview_pages.h"
#include "shared/classes/printpreview/collate_picture.h"
#include "shared/classes/printpreview/companion_dialog.h"
#include "shared/controls/output_controls.h"

namespace norvex {

// The print and export dialog: which pages, how many copies, and what becomes of an exported file. Its
// controls keep their values from one showing to the next, but for the output choice.
class PrintPreviewPrint : public CompanionDialog, public OutputControls {
 public:
  enum PageRange : int { optAll = 1, optCurrentPage, optRanges };

  explicit PrintPreviewPrint(PrintPreviewForm& form);

  // cnPREVIEW is printing.
  void Open(ExportFileType fileType, const QIcon& icon);
  void ApplyTo(ExportSettings& settings) const;

  OptionGroup* const opgPageRange = new OptionGroup({"&All", "Curr&ent page", "Pa&ges:"}, optAll);
  QLineEdit* const txtPages = new QLineEdit;
  QSpinBox* const spnCopies = NewSpinner(1, 1000);
  QCheckBox* const chkCollate = new QCheckBox("Colla&te");
  QComboBox* const cmbWhatToPrint = new QComboBox;
  QCheckBox* const chkPlainExcel = new QCheckBox("Full Plain Excel output");
  QPushButton* const cmdOk = new QPushButton("Ok");
  QPushButton* const cmdCancel = new QPushButton("Cancel");

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  void Arrange();
  void ConnectRange();
  void EnableControls();
  void EnableOutputControls();
  PageSelection Selection() const;
  void Confirm();

  ExportFileType nFileType = cnPREVIEW;
  CollatePicture* const collatePicture_ = new CollatePicture;
  QWidget* const shpCopies =
      Frame("Copies", {Row({Labelled({{"Number of &copies:", spnCopies}}), chkCollate, collatePicture_})});
};

}  // namespace norvex
