#pragma once

#include "shared/controls/output_controls.h"

namespace norvex {

// The output action, the mail fields and the switches of each format. It stays off screen and confirms itself
// as soon as it is shown.
class frmOutPutOptions : public OptionsDialog, public OutputControls {
 public:
  explicit frmOutPutOptions(ExportFileType fileType, QWidget* parent = nullptr);

  void ApplyTo(ExportSettings& settings) const;

  const ExportFileType nFileType;
  QCheckBox* const chkPlainExcel = new QCheckBox("Plain Excel output");
  QCheckBox* const chkPlainExcelFull = new QCheckBox("Full Plain Excel output");

 private:
  void Activate() override { cmdOk->click(); }
};

}  // namespace norvex
