/*
 * Sets up the output options for one format and adds the two Excel switches to the shared
 * settings.
 */
#include "shared/forms/output_options.h"

namespace norvex {
namespace {

// Connected both ways, this allows either tick or none, but not both. Clearing a box sends off,
// which the other handler ignores, so the two don't chase each other.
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
  chkIncludeFontdIntoPDF->setChecked(true);
  ClearWhenTicked(chkPlainExcel, chkPlainExcelFull);
  ClearWhenTicked(chkPlainExcelFull, chkPlainExcel);
  chkPlainExcel->setEnabled(nFileType == cnEXCEL);
  chkPlainExcelFull->setEnabled(nFileType == cnEXCEL);
  opgOptions->Watch([this](int /*option*/) { ApplyEnableRules(nFileType); });
  KeepOffScreen();
}

void frmOutPutOptions::ApplyTo(ExportSettings& settings) const {
  // The qualified name is needed: a plain ApplyTo would call this method again.
  OutputControls::ApplyTo(settings);
  settings.lPlainExcel = chkPlainExcel->isChecked();
  settings.lPlainExcelFull = chkPlainExcelFull->isChecked();
}

}  // namespace norvex
