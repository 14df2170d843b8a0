/*
 * Lays out the preview options, lets the user pick a background colour and copies the choices into
 * the preview settings. The colour has no variable of its own: PickColor writes it into the
 * palette of the swatch, and ApplyTo reads it back from there. Running the dialog changes no
 * settings until ApplyTo is called.
 */
#include "shared/forms/preview_options.h"

#include <QColorDialog>

#include "shared/classes/norvex/preview/preview_settings.h"

namespace norvex {

frmPreviewOptions::frmPreviewOptions(QWidget* parent) : OptionsDialog("Preview options", parent) {
  QWidget* const window = Labelled({{"Title", txtWindowTitle},
                                    {"State", opgStateOptions},
                                    {"BackGround Color", Row({cntBackGroundColor, cmdChange})},
                                    {"Default page:", spnDefaultPage}});
  QWidget* const toolBar = Labelled({{"Title", txtToolBarTitle},
                                     {"Dock ", opgDockOptions},
                                     {"Top:", spnToolBarTop},
                                     {"Left:", spnToolBarLeft}});
  QWidget* const buttons = Row({Stack({chkDisplay, chkFind, chkPrint, chkZoom, chkNorvWord}),
                                Stack({chkNorvExcel, chkNorvRTF, chkNorvHTML, chkNorvBMP, chkNorvPDF})});
  Arrange({Frame("Preview Window ", {window}),
           Frame("Preview ToolBar ", {toolBar, Frame("Buttons ", {buttons})})});
  // This must follow Arrange: the boxes are created without a parent and become children of the
  // dialog only through its layouts. Before that, the search would find none.
  for (QCheckBox* box : findChildren<QCheckBox*>()) box->setChecked(true);
  cntBackGroundColor->setFrameStyle(QFrame::Box | QFrame::Plain);
  // Without this the frame would not fill itself with its palette's window colour.
  cntBackGroundColor->setAutoFillBackground(true);
}

void frmPreviewOptions::PickColor() {
  const QColor color = QColorDialog::getColor(SwatchColor(), this);
  // Cancelling the colour dialog gives an invalid colour, and the swatch stays as it is.
  if (!color.isValid()) return;
  QPalette palette = cntBackGroundColor->palette();
  palette.setColor(QPalette::Window, color);
  cntBackGroundColor->setPalette(palette);
}

void frmPreviewOptions::ApplyTo(PreviewSettings& settings) const {
  settings.lToolBarDisplay = chkDisplay->isChecked();
  settings.lToolBarFind = chkFind->isChecked();
  settings.lToolBarPrint = chkPrint->isChecked();
  settings.lToolBarZoom = chkZoom->isChecked();
  settings.lToolBarNorvWord = chkNorvWord->isChecked();
  settings.lToolBarNorvExcel = chkNorvExcel->isChecked();
  settings.lToolBarNorvRTF = chkNorvRTF->isChecked();
  settings.lToolBarNorvHTML = chkNorvHTML->isChecked();
  settings.lToolBarNorvBMP = chkNorvBMP->isChecked();
  settings.lToolBarNorvPDF = chkNorvPDF->isChecked();
  // The options stand in the order of the codes.
  settings.nToolBarDockType = kNotDocked + opgDockOptions->Value() - 1;
  // Options count from 1, hence the subtraction: "Maximized" is 3 and gives kWindowNormal + 2.
  settings.nWindowState = kWindowNormal + opgStateOptions->Value() - 1;
  settings.nToolBarPositionTop = spnToolBarTop->value();
  settings.nToolBarPositionLeft = spnToolBarLeft->value();
  settings.cPrintPreviewFormTitle = TrimmedText(txtWindowTitle);
  settings.cPrintPreviewToolBarTitle = TrimmedText(txtToolBarTitle);
  settings.nDefaultPageNumber = spnDefaultPage->value();
  const QColor color = SwatchColor();
  // Red takes the lowest byte: red 255, green 128 and blue 0 give 255 + 256 * 128 = 33023.
  settings.nBackGroundColor = color.red() + 256 * color.green() + 65536 * color.blue();
}

}  // namespace norvex
