#include "shared/forms/output_options.h"

namespace norvex {
namespace {

void ClearWhenTicked(QCheckBox* cleared, QCheckBox* ticked) {
  QObject::connect(ticked, &QCheckBox::toggled, cleared, [cleared](bool on) {
    if (on) cleared->setChecked(false);
  });
}

}  // namespace

frmOutPutOptions::frmOutPutOptions(ExportFileType fileType, QWidget* parent)
    : OptionsDialog("Output options", parent), nFileType(fileType) {
  Arrange({opgOptions, shpEmail, chkKeepImgFile, chkDisplayStatus, chkPlainExcel, chkPlainExcelFull,
           chkIncludeFontdIntoPDF});
  chkDisplayStatus->setChecked(true);
  chkIncludeFontdIntoPDF->setChecked(true);
  ClearWhenTicked(chkPlainExcel, chkPlainExcelFull);
  ClearWhenTicked(chkPlainExcelFull, chkPlainExcel);
  opgOptions->Watch([this](int option) { ApplyEnableRules(option); });
  KeepOffScreen();
}

void frmOutPutOptions::ApplyEnableRules(int option) {
  chkKeepImgFile->setEnabled(nFileType == cnHTML);
  chkPlainExcel->setEnabled(nFileType == cnEXCEL);
  chkPlainExcelFull->setEnabled(nFileType == cnEXCEL);
  chkIncludeFontdIntoPDF->setEnabled(nFileType == cnPDF);
  shpEmail->setEnabled(option == cnOUTPUT_EMAIL);
  // Only a web page can be the body of a mail.
  chkAttachment->setEnabled(nFileType == cnHTML);
  if (option == cnOUTPUT_EMAIL && nFileType != cnHTML) chkAttachment->setChecked(true);
}

void frmOutPutOptions::ApplyTo(ExportSettings& settings) const {
  settings.lKeepImgFileWithOutPut = chkKeepImgFile->isChecked();
  settings.lDisplayStatus = chkDisplayStatus->isChecked();
  settings.lPlainExcel = chkPlainExcel->isChecked();
  settings.lPlainExcelFull = chkPlainExcelFull->isChecked();
  settings.lIncludeFont = chkIncludeFontdIntoPDF->isChecked();
  settings.nOutPutType = opgOptions->Value();
  if (settings.nOutPutType != cnOUTPUT_EMAIL) return;
  settings.lAsAttachment = chkAttachment->isChecked();
  settings.lDisplayBeforeEMail = chkDisplay->isChecked();
  settings.cSendTo = txtSendTo->text().toStdString();
  settings.cSendCc = txtCc->text().toStdString();
  settings.cSubject = txtSubject->text().toStdString();
}

}  // namespace norvex
