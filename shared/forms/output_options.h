#pragma once

#include <QCheckBox>

#include "shared/classes/norvex/engine/export_settings.h"
#include "shared/forms/controls.h"

namespace norvex {

// The output action, the mail fields and the switches of each format. It stays off screen and confirms itself
// as soon as it is shown.
class frmOutPutOptions : public OptionsDialog {
 public:
  explicit frmOutPutOptions(ExportFileType fileType, QWidget* parent = nullptr);

  void ApplyTo(ExportSettings& settings) const;

  const ExportFileType nFileType;
  OptionGroup* const opgOptions = new OptionGroup({"Screen", "Print", "E-Mail", "File"}, cnOUTPUT_SCREEN);
  QCheckBox* const chkAttachment = new QCheckBox("Send as an attachment file");
  QCheckBox* const chkDisplay = new QCheckBox("Display before send");
  QLineEdit* const txtSendTo = new QLineEdit;
  QLineEdit* const txtCc = new QLineEdit;
  QLineEdit* const txtSubject = new QLineEdit;
  QCheckBox* const chkKeepImgFile = new QCheckBox("Keep ImageFile(s) with output ");
  QCheckBox* const chkDisplayStatus = new QCheckBox("Display convertation status");
  QCheckBox* const chkPlainExcel = new QCheckBox("Plain Excel output");
  QCheckBox* const chkPlainExcelFull = new QCheckBox("Full Plain Excel output");
  QCheckBox* const chkIncludeFontdIntoPDF = new QCheckBox("Include fonts into PDF output file");

 private:
  void Activate() override { cmdOk->click(); }
  void ApplyEnableRules(int option);

  QWidget* const shpEmail =
      Frame("", {chkAttachment, chkDisplay,
                 Labelled({{"Send to:", txtSendTo}, {"Cc:", txtCc}, {"Subject:", txtSubject}})});
};

}  // namespace norvex
