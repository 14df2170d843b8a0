/*
 * Declares the dialog for the preview's look, whose controls are created with their start values
 * before the constructor lays them out. A caller runs it and, once it is accepted, has ApplyTo
 * copy the controls into the settings.
 */
#pragma once

#include <QCheckBox>
#include <QFrame>

#include "shared/controls/controls.h"

namespace norvex {

struct PreviewSettings;

// The look of the preview window and of its toolbar.
class frmPreviewOptions : public OptionsDialog {
 public:
  explicit frmPreviewOptions(QWidget* parent = nullptr);

  void ApplyTo(PreviewSettings& settings) const;

  QLineEdit* const txtWindowTitle = new QLineEdit;
  // ApplyTo computes the code from the position of the option, so a caption that is moved or
  // inserted changes what is stored. The same holds for opgDockOptions.
  OptionGroup* const opgStateOptions = new OptionGroup({"Normal", "Minimized", "Maximized"}, 1);
  QFrame* const cntBackGroundColor = new QFrame;
  QPushButton* const cmdChange = NewButton("...", [this] { PickColor(); });
  QSpinBox* const spnDefaultPage = NewSpinner(1, 20000);
  QLineEdit* const txtToolBarTitle = new QLineEdit;
  OptionGroup* const opgDockOptions = new OptionGroup({"Not docked", "Top", "Left", "Right", "Bottom"}, 1);
  QSpinBox* const spnToolBarTop = NewSpinner(0, 2000);
  QSpinBox* const spnToolBarLeft = NewSpinner(0, 2000);
  QCheckBox* const chkDisplay = new QCheckBox("Display  ");
  QCheckBox* const chkFind = new QCheckBox("Find ");
  QCheckBox* const chkPrint = new QCheckBox("Print report");
  QCheckBox* const chkZoom = new QCheckBox("Zoom");
  QCheckBox* const chkNorvWord = new QCheckBox("Export report to Word");
  QCheckBox* const chkNorvExcel = new QCheckBox("Export report to Excel");
  QCheckBox* const chkNorvRTF = new QCheckBox("Export report to RTF");
  QCheckBox* const chkNorvHTML = new QCheckBox("Export report to HTML");
  QCheckBox* const chkNorvBMP = new QCheckBox("Export report to BMP");
  QCheckBox* const chkNorvPDF = new QCheckBox("Export report to PDF");

 private:
  // Before a colour is picked, this is the window colour that the swatch takes from the palette in
  // use.
  QColor SwatchColor() const { return cntBackGroundColor->palette().color(QPalette::Window); }
  void PickColor();
};

}  // namespace norvex
