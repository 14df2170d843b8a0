#pragma once

#include <QCheckBox>

#include "shared/classes/norvex/engine/export_settings.h"
#include "shared/controls/controls.h"

namespace norvex {

// The output action, the mail fields and the switches that every export asks for. The dialog must put them
// all into its layout, which then owns them.
class OutputControls {
 public:
  OptionGroup* const opgOptions = new OptionGroup({"Screen", "Print", "E-Mail", "File"}, cnOUTPUT_SCREEN);
  QCheckBox* const chkAttachment = new QCheckBox("Send as an attachment file");
  QCheckBox* const chkDisplay = new QCheckBox("Display before send");
  QLineEdit* const txtSendTo = new QLineEdit;
  QLineEdit* const txtCc = new QLineEdit;
  QLineEdit* const txtSubject = new QLineEdit;
  QCheckBox* const chkKeepImgFile = new QCheckBox("Keep ImageFile(s) with output ");
  QCheckBox* const chkDisplayStatus = new QCheckBox("Display convertation status");
  QCheckBox* const chkIncludeFontdIntoPDF = new QCheckBox("Include fonts into PDF output file");

 protected:
  OutputControls() { chkDisplayStatus->setChecked(true); }

  // Enables the controls that count for this format and the chosen action.
  void ApplyEnableRules(ExportFileType fileType);
  void ApplyTo(ExportSettings& settings) const;

  QWidget* const shpEmail =
      Frame("", {chkAttachment, chkDisplay,
                 Labelled({{"Send to:", txtSendTo}, {"Cc:", txtCc}, {"Subject:", txtSubject}})});
};

}  // namespace norvex
