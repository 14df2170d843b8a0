/*
 * Runs the export dialog, from the typed report path and scope to a finished conversion. The
 * format buttons and the plain preview both end in Convert, which fills the writer in a callback:
 * first the name and the scope, then the options of the chosen format. Activate fills the boxes
 * from the start values, and in the hidden variant also presses the PDF button and closes the
 * dialog. Note gathers the outcomes into the one status that the caller reads afterwards.
 */
#include "shared/forms/export_dialog.h"

#include <QFileDialog>

#include "platform/desktop/desktop.h"
#include "platform/desktop/qt/gui_session.h"
#include "platform/files/paths.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/conversion.h"
#include "shared/classes/norvex/preview/preview_file.h"
#include "shared/forms/output_options.h"
#include "shared/forms/preview_options.h"
#include "shared/forms/scope_text.h"
#include "shared/resources/resources.h"

namespace norvex {

frmNorvex::frmNorvex(const Host& host, Variant variant, std::string reportPath, std::string scopeText)
    : ModalDialog("VELTA-EXPORT", nullptr),
      host_(host),
      variant_(variant),
      nomereport(std::move(reportPath)),
      scope(std::move(scopeText)) {
  host_.runtime.DeclarePublic("nomereport") = nomereport;
  host_.runtime.DeclarePublic("scope") = scope;
  Arrange();
  if (variant == Variant::kHidden) {
    KeepOffScreen();
  } else {
    AddOptionButtons();
  }
}

frmNorvex::~frmNorvex() {
  host_.runtime.ReleaseVariable("nomereport");
  host_.runtime.ReleaseVariable("scope");
}

// This runs while the button members are initialised, before host_ and variant_, which are
// declared after them. It must not read those; the click handler may, since it runs later.
QPushButton* frmNorvex::NewFormatButton(const char* caption, ExportFileType fileType, const char* picture) {
  QPushButton* button = NewButton(caption, [this, fileType] { ConvertTo(fileType); });
  if (picture) button->setIcon(ResourceIcon(picture));
  return button;
}

void frmNorvex::Arrange() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(Stack({
      Labelled({{"Report Path", Row({txtReportPath, cmdPickUpReport})}}),
      Frame("Report Scope", {opgScope}),
      Frame("FOR expression", {txtFORExpression}),
      Frame("WHILE expression", {txtWhileExpression}),
      Row({Frame("Heading", {Row({txtHeading, opgPlain})}), Frame("Summary", {opgSummary})}),
      Row({cmdWORD, cmdExcel, cmdRTF, cmdPDF, cmdHTML, Command1}),
      Row({cmdPreview, cmdNvxPreview, cmdCancel}),
  }));
  // The option numbers double as scope clause codes, here and in ApplyTo, so the captions of
  // opgScope must keep the order of those codes.
  opgScope->Accompany(cnSCOPE_CLAUSE_NEXT, txtNextRecords);
  opgScope->Accompany(cnSCOPE_CLAUSE_RECORD, txtRecord);
  cmdCancel->setIcon(ResourceIcon("bmp/exitprintpreview.bmp"));
  cmdNvxPreview->setEnabled(false);
}

void frmNorvex::AddOptionButtons() {
  Command2 = NewButton("Command2", [this] { frmOutPutOptions(cnWORD, this).exec(); });
  Command3 = NewButton("Command3", [this] { frmPreviewOptions(this).exec(); });
  layout()->addWidget(Row({Command2, Command3}));
}

void frmNorvex::Activate() {
  txtReportPath->setText(ToQString(nomereport));
  const auto [forCondition, whileCondition] = SplitScopeText(scope);
  txtFORExpression->setText(ToQString(forCondition));
  txtWhileExpression->setText(ToQString(whileCondition));
  // SplitScopeText counts keywords in lower case only. The scope "for total > 5" gives a
  // condition, but "FOR total > 5" gives two empty ones, as does a text with the same keyword
  // twice.
  if (!IsBlank(scope) && IsBlank(forCondition + whileCondition)) {
    host_.desktop.Log(
        fmt::format("warning: the scope \"{}\" gives no condition, so every record is printed", scope));
    Note(kExitWithWarnings);
  }
  if (variant_ == Variant::kVisible) return;
  // The click returns only when the conversion is over, so the status is final before the dialog
  // closes.
  cmdPDF->click();
  accept();
}

void frmNorvex::PickReport() {
  txtReportPath->setText(QFileDialog::getOpenFileName(this, {}, {}, "Reports (*.frx *.FRX *.frm *.FRM)"));
}

void frmNorvex::ConvertTo(ExportFileType fileType) {
  Convert(fileType, [&](AnyFile& writer) {
    // The writer decides which options are asked for. If the dialog is rejected, the writer keeps
    // the settings it has.
    if (auto* preview = dynamic_cast<PreviewFile*>(&writer)) {
      frmPreviewOptions options(this);
      if (options.exec() == Accepted) options.ApplyTo(*preview);
    } else {
      frmOutPutOptions options(fileType, this);
      if (options.exec() == Accepted) options.ApplyTo(writer);
    }
  });
}

void frmNorvex::PreviewWithoutExport() {
  // Without a report file the button does nothing, and the status stays as it was.
  if (!FindFile(ReportPath())) return;
  Convert(cnPREVIEW, [](AnyFile& writer) {
    auto& preview = dynamic_cast<PreviewFile&>(writer);
    preview.nToolBarDockType = kDockTop;
    preview.lToolBarNorvWord = preview.lToolBarNorvExcel = preview.lToolBarNorvRTF = false;
    preview.lToolBarNorvHTML = preview.lToolBarNorvBMP = preview.lToolBarNorvPDF = false;
  });
}

std::string frmNorvex::ReportPath() const {
  return ForceExtension(TrimmedText(txtReportPath), "FRX");
}

void frmNorvex::Convert(ExportFileType fileType, const std::function<void(AnyFile&)>& setOptions) {
  const std::string report = ReportPath();
  // The output folder stays empty, which stands for the report's, in whatever letter case that was typed.
  Note(ConvertReport(host_, report, fileType, [&](AnyFile& writer) {
    writer.cExportFileName = StemOf(report);
    // The common settings come first, so that the options of a format are applied on top of them.
    ApplyTo(writer);
    setOptions(writer);
  }));
}

void frmNorvex::ApplyTo(RunSettings& settings) const {
  settings.nScopeClauseType = opgScope->Value();
  // The number goes along only with its own clause; otherwise the writer's value stays.
  if (settings.nScopeClauseType == cnSCOPE_CLAUSE_NEXT) settings.nScopeRecords = txtNextRecords->value();
  if (settings.nScopeClauseType == cnSCOPE_CLAUSE_RECORD) settings.nScopeRecordNumber = txtRecord->value();
  settings.cFORExpression = TrimmedText(txtFORExpression);
  settings.cWHILEExpression = TrimmedText(txtWhileExpression);
  settings.cHeadingText = TrimmedText(txtHeading);
  // A group with a single option serves as a switch: 1 when chosen, 0 when not.
  settings.lPlain = opgPlain->Value() == 1;
  settings.lSummary = opgSummary->Value() == 1;
}

void frmNorvex::Note(ExitStatus status) {
  // A failure is final and a clean run erases nothing: warnings, clean, failed, warnings ends as
  // failed.
  if (status_ != kExitFailed && status != kExitClean) status_ = status;
}

}  // namespace norvex
