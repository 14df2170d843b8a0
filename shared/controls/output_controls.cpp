/*
 * Keeps the shared output controls in step with format and action, and copies their state into the
 * export settings.
 */
#include "shared/controls/output_controls.h"

namespace norvex {

void OutputControls::ApplyEnableRules(ExportFileType fileType) {
  const bool isMailed = opgOptions->Value() == cnOUTPUT_EMAIL;
  const bool canBeMailBody = fileType == cnHTML || fileType == cnBMP;
  chkKeepImgFile->setEnabled(fileType == cnHTML);
  chkIncludeFontdIntoPDF->setEnabled(fileType == cnPDF);
  shpEmail->setEnabled(isMailed);
  chkAttachment->setEnabled(canBeMailBody);
  // The box is disabled for such a format, so the tick is set here: a mailed PDF goes out as an
  // attachment.
  if (isMailed && !canBeMailBody) chkAttachment->setChecked(true);
}

void OutputControls::ApplyTo(ExportSettings& settings) const {
  settings.lKeepImgFileWithOutPut = chkKeepImgFile->isChecked();
  settings.lDisplayStatus = chkDisplayStatus->isChecked();
  settings.lIncludeFont = chkIncludeFontdIntoPDF->isChecked();
  settings.nOutPutType = opgOptions->Value();
  // For the other actions the mail settings keep the values they had.
  if (settings.nOutPutType != cnOUTPUT_EMAIL) return;
  settings.lAsAttachment = chkAttachment->isChecked();
  settings.lDisplayBeforeEMail = chkDisplay->isChecked();
  settings.cSendTo = txtSendTo->text().toStdString();
  settings.cSendCc = txtCc->text().toStdString();
  settings.cSubject = txtSubject->text().toStdString();
}

}  // namespace norvex
