/*
 * Lets the user choose pages, copies and output options, then hands the choice to the preview
 * window for printing or exporting. One dialog serves printing and the exports: Open() stores the
 * file type, and the title, the enabled controls and the final PrintReport() call follow from it.
 * Confirm() turns the control values into a PageSelection. The range options and the pages box are
 * kept in step by the handlers from ConnectRange() and by the event filter.
 */
#include "shared/classes/printpreview/print_preview_print.h"

#include <QFocusEvent>
#include <QLabel>

#include "shared/classes/norvex/preview/page_list.h"
#include "shared/classes/printpreview/print_preview_form.h"
#include "shared/resources/resources.h"

namespace norvex {
namespace {

const char* CaptionOf(ExportFileType fileType) {
  switch (fileType) {
    case cnWORD: return "Export to Word";
    case cnHTML: return "Export to HTML";
    case cnRTF: return "Export to RTF";
    case cnEXCEL: return "Export to Excel";
    case cnBMP: return "Export to BMP";
    case cnPDF: return "Export to PDF";
    default: return "Print";
  }
}

}  // namespace

PrintPreviewPrint::PrintPreviewPrint(PrintPreviewForm& form) : CompanionDialog(form) {
  setWindowTitle(CaptionOf(nFileType));
  setWindowIcon(ResourceIcon("ico/Norvprint.ico"));
  // The order matters: Selection() takes the index plus 1 as a PagesChoice, so "Odd pages" at
  // index 1 becomes 2.
  cmbWhatToPrint->addItems({"All pages in range", "Odd pages", "Even pages"});
  chkCollate->setChecked(true);
  Arrange();
  ConnectRange();
  opgOptions->Watch([this](int /*option*/) { EnableOutputControls(); });
  connect(chkCollate, &QCheckBox::toggled, collatePicture_, &CollatePicture::SetCollated);
  connect(cmdOk, &QPushButton::clicked, this, &PrintPreviewPrint::Confirm);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintPreviewPrint::Arrange() {
  QWidget* range =
      Frame("Page range", {Row({opgPageRange, txtPages}),
                           new QLabel("Enter page numbers and/or page ranges separated by commas."),
                           new QLabel("For example 1,3,5-12 or 16,1,13-9,15")});
  ArrangeDialog(*this,
                {range, shpCopies, Labelled({{" What to p&rint:", cmbWhatToPrint}}), opgOptions, shpEmail,
                 chkKeepImgFile, chkDisplayStatus, chkIncludeFontdIntoPDF, chkPlainExcel},
                cmdOk, cmdCancel);
}

void PrintPreviewPrint::ConnectRange() {
  // Leaving the ranges option empties the box, so no old list stays behind another option. This
  // doesn't set off the handler below, because textEdited reports only the user's own edits.
  opgPageRange->Watch([this](int range) { range == optRanges ? txtPages->setFocus() : txtPages->clear(); });
  connect(txtPages, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!text.trimmed().isEmpty()) opgPageRange->SetValue(optRanges);
  });
  txtPages->installEventFilter(this);
}

// The pages box has no signal for being left unchanged.
bool PrintPreviewPrint::eventFilter(QObject* watched, QEvent* event) {
  // A popup, such as the box's context menu, takes the focus only for a while, so it doesn't count
  // as leaving.
  const bool isLeft = watched == txtPages && event->type() == QEvent::FocusOut &&
                      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
  if (isLeft && opgPageRange->Value() == optRanges && TrimmedText(txtPages).empty())
    opgPageRange->SetValue(optAll);
  return CompanionDialog::eventFilter(watched, event);
}

void PrintPreviewPrint::Open(ExportFileType fileType, const QIcon& icon) {
  nFileType = fileType;
  setWindowIcon(icon);
  setWindowTitle(CaptionOf(fileType));
  // A bitmap export is set to the current page and one copy here, because EnableControls() then
  // disables the controls that could change that.
  if (fileType == cnBMP) {
    opgPageRange->SetValue(optCurrentPage);
    cmbWhatToPrint->setCurrentIndex(0);
    spnCopies->setValue(1);
  }
  opgOptions->SetValue(cnOUTPUT_SCREEN);
  EnableControls();
  Present();
}

void PrintPreviewPrint::EnableControls() {
  for (QWidget* control :
       std::initializer_list<QWidget*>{opgPageRange->Option(optAll), opgPageRange->Option(optRanges),
                                       txtPages, cmbWhatToPrint, shpCopies})
    control->setEnabled(nFileType != cnBMP);
  opgOptions->setEnabled(nFileType != cnPREVIEW);
  chkDisplayStatus->setEnabled(nFileType != cnPREVIEW);
  EnableOutputControls();
}

void PrintPreviewPrint::EnableOutputControls() {
  ApplyEnableRules(nFileType);
  chkPlainExcel->setEnabled(nFileType == cnEXCEL);
}

void PrintPreviewPrint::ApplyTo(ExportSettings& settings) const {
  // The qualified name is needed: a plain ApplyTo(settings) would call this method again without
  // end.
  OutputControls::ApplyTo(settings);
  settings.lPlainExcelFull = chkPlainExcel->isChecked();
}

PageSelection PrintPreviewPrint::Selection() const {
  PageSelection selection{.copies = spnCopies->value(),
                          .collate = chkCollate->isChecked(),
                          .choice = static_cast<PagesChoice>(cmbWhatToPrint->currentIndex() + 1)};
  // With optAll neither test holds, and pages stays empty.
  if (opgPageRange->Value() == optCurrentPage) selection.pages = {oPrintPreviewForm.ActiveReportPage()};
  if (opgPageRange->Value() == optRanges)
    selection.pages = ParsePageList(TrimmedText(txtPages), oPrintPreviewForm.TotalReportPages());
  return selection;
}

void PrintPreviewPrint::Confirm() {
  // The controls keep their values while hidden, so Selection() can still read them afterwards.
  hide();
  oPrintPreviewForm.PrintReport(nFileType, Selection());
}

}  // namespace norvex
