/*
 * Drives the export dialog and its two options dialogs through their controls and checks the
 * settings, files and messages that come out. The options dialogs are tested alone by copying
 * their state into settings with ApplyTo. The export dialog runs against a small report, while a
 * fake desktop notes what is opened, logged and reported. A modal dialog blocks whatever opened
 * it, so a test queues its answer with WhenShown before the step that opens one.
 */
#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "platform/desktop/qt/gui_session.h"
#include "platform/files/paths.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/norvex/preview/preview_file.h"
#include "shared/forms/export_dialog.h"
#include "shared/forms/output_options.h"
#include "shared/forms/preview_options.h"
#include "tests/support/environment.h"
#include "tests/support/reports/fake_desktop.h"
#include "tests/support/reports/report_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The zero timer fires only once an event loop runs, which here is that of the modal dialog opened
// next. Call this before the step that opens the dialog, since that step returns only after the
// dialog has closed. The cast to a reference throws std::bad_cast when the active dialog is of
// another type.
template <typename Dialog>
void WhenShown(const std::function<void(Dialog&)>& action) {
  QTimer::singleShot(0, [action] { action(dynamic_cast<Dialog&>(*QApplication::activeModalWidget())); });
}

// Members are built in order, so the platform variable is set before the session starts and is
// restored only after the session has ended.
class Dialogs : public testing::Test {
  ScopedVariable platform_{"QT_QPA_PLATFORM", "offscreen"};
  GuiSession session_{"test"};
};

TEST_F(Dialogs, OutputOptionsFollowTheFormatAndTheAction) {
  for (const auto type : {cnWORD, cnHTML, cnEXCEL, cnPDF}) {
    frmOutPutOptions options(type);
    EXPECT_EQ(options.chkKeepImgFile->isEnabled(), type == cnHTML);
    EXPECT_EQ(options.chkPlainExcelFull->isEnabled(), type == cnEXCEL);
    EXPECT_EQ(options.chkIncludeFontdIntoPDF->isEnabled(), type == cnPDF);
    EXPECT_FALSE(options.chkAttachment->isEnabled() || options.txtCc->isEnabled());

    options.opgOptions->SetValue(cnOUTPUT_EMAIL);
    options.txtCc->setText(" copy@example.org");
    EXPECT_TRUE(options.txtCc->isEnabled());
    // Only HTML leaves a choice about attaching. The box stays unchecked here, so HTML is mailed
    // with lAsAttachment false, while the other three formats set it without asking.
    EXPECT_EQ(options.chkAttachment->isEnabled(), type == cnHTML);
    ExportSettings mailed;
    options.ApplyTo(mailed);
    EXPECT_EQ(mailed.lAsAttachment, type != cnHTML);
    EXPECT_EQ(mailed.cSendCc, " copy@example.org");

    options.opgOptions->SetValue(cnOUTPUT_PRINT);
    ExportSettings printed;
    // The address is still in txtCc, but it reaches the settings only when the action is mail.
    options.ApplyTo(printed);
    EXPECT_EQ(printed.nOutPutType, cnOUTPUT_PRINT);
    EXPECT_EQ(printed.cSendCc, "");
  }
}

TEST_F(Dialogs, OutputOptionsConfirmThemselvesAndKeepOneExcelSwitch) {
  frmOutPutOptions options(cnEXCEL);
  // Nothing is queued to close this dialog, so exec returns only because the dialog accepts
  // itself.
  ASSERT_EQ(options.exec(), QDialog::Accepted);
  ExportSettings settings;
  options.ApplyTo(settings);
  EXPECT_EQ(settings.nOutPutType, cnOUTPUT_SCREEN);
  EXPECT_TRUE(settings.lDisplayStatus && settings.lIncludeFont);
  EXPECT_FALSE(settings.lPlainExcel || settings.lPlainExcelFull || settings.lKeepImgFileWithOutPut);

  options.chkPlainExcel->click();
  options.chkPlainExcelFull->click();
  EXPECT_TRUE(options.chkPlainExcelFull->isChecked() && !options.chkPlainExcel->isChecked());
  // The two boxes exclude each other when set by code as well as when clicked.
  options.chkPlainExcel->setChecked(true);
  EXPECT_TRUE(options.chkPlainExcel->isChecked() && !options.chkPlainExcelFull->isChecked());
}

TEST_F(Dialogs, PreviewOptionsBecomeTheRenderersSettings) {
  frmPreviewOptions options;
  PreviewSettings settings;
  options.ApplyTo(settings);
  EXPECT_EQ(settings.nWindowState, kWindowNormal);
  EXPECT_EQ(settings.nToolBarDockType, kNotDocked);
  EXPECT_EQ(settings.cPrintPreviewFormTitle, "");

  options.opgStateOptions->SetValue(2);
  options.opgDockOptions->SetValue(4);
  // The click clears this box, while the PDF box is left as it starts, checked.
  options.chkNorvRTF->click();
  WhenShown<QColorDialog>([](auto& picker) {
    picker.setCurrentColor({1, 2, 3});
    picker.accept();
  });
  options.cmdChange->click();
  // Rejecting the second picker must keep the colour that the first one set.
  WhenShown<QDialog>(&QDialog::reject);
  options.cmdChange->click();
  options.ApplyTo(settings);
  EXPECT_EQ(settings.nWindowState, kWindowMinimized);
  EXPECT_EQ(settings.nToolBarDockType, kDockRight);
  // Red is in the lowest byte: {1, 2, 3} gives 1 + 2 * 0x100 + 3 * 0x10000 = 0x030201.
  EXPECT_EQ(settings.nBackGroundColor, 0x030201);
  EXPECT_TRUE(settings.lToolBarNorvPDF && !settings.lToolBarNorvRTF);
}

// The dialog is declared last so that it is destroyed first, while the library and desktop it
// works with still exist. The Qt session belongs to the base class and outlives them all.
class ExportDialog : public Dialogs {
 protected:
  ExportDialog() {
    // Each band leaves its own mark in the output: "Head" for the page header, "r1" to "r5" for
    // the records, and the value of the variable scope for the summary.
    builder_.PageHeader(30, {Label("Head")})
        .Detail(15, {Field("'r' + TRANSFORM(id)")})
        .Summary(15, {Field("scope")})
        .Numbered(5)
        .Write();
  }

  void Open(const std::string& name, const std::string& scope = "") {
    dialog_.emplace(library_.GetHost(), frmNorvex::Variant::kVisible, builder_.Folder() / name, scope);
    dialog_->show();
    QApplication::processEvents();
  }

  // The words of the PDF that the button makes.
  std::string PressPdf() {
    // The file is read as soon as the click returns, from report.pdf beside the report, so the
    // test must have opened the report called "report". Runs of blanks and line breaks shrink to
    // one blank, which leaves only the words and their order to compare.
    dialog_->cmdPDF->click();
    const std::string text = OutputOf({"pdftotext", "-layout", builder_.Folder() / "report.pdf", "-"});
    return ToQString(text).simplified().toStdString();
  }

  ReportBuilder builder_;
  FakeDesktop desktop_;
  Norvex library_{desktop_};
  std::optional<frmNorvex> dialog_;
};

TEST_F(ExportDialog, TheControlsChooseTheRecordsAndTheBands) {
  // The scope text has two effects: its condition drops r2, and the summary band prints the text
  // itself.
  Open("report.frm", "for id # 2");
  EXPECT_EQ(PressPdf(), "Head r1 r3 r4 r5 for id # 2");
  EXPECT_THAT(desktop_.statuses, testing::Contains("100% converted"));

  // A blank condition counts as none, so r2 comes back. The summary still prints the text the
  // dialog was opened with.
  dialog_->txtFORExpression->setText(" ");
  dialog_->txtHeading->setText(" Trees ");
  // Both numbers are filled in to show that opgScope decides which one counts: first the next 2
  // records, later record 4 alone.
  dialog_->txtNextRecords->setValue(2);
  dialog_->txtRecord->setValue(4);
  dialog_->opgScope->SetValue(cnSCOPE_CLAUSE_NEXT);
  EXPECT_TRUE(dialog_->txtNextRecords->isEnabled() && !dialog_->txtRecord->isEnabled());
  EXPECT_EQ(PressPdf(), "Head Trees r1 r2 for id # 2");

  dialog_->opgScope->SetValue(cnSCOPE_CLAUSE_RECORD);
  // Plain output loses both the page header and the heading.
  dialog_->opgPlain->SetValue(1);
  EXPECT_EQ(PressPdf(), "r4 for id # 2");
  // Plain is still on, so with the detail lines gone too only the summary band remains.
  dialog_->opgSummary->SetValue(1);
  EXPECT_EQ(PressPdf(), "for id # 2");

  EXPECT_EQ(dialog_->Status(), kExitClean);
  // The variable scope lives as long as the dialog, and closing the dialog takes it out of the
  // runtime.
  dialog_.reset();
  EXPECT_EQ(library_.GetRuntime().FindVariable("scope"), nullptr);
}

TEST_F(ExportDialog, EachButtonWritesAndOpensItsFormat) {
  Open("report");
  for (const auto& [button, extension] : {std::pair{dialog_->cmdWORD, "docx"},
                                          {dialog_->cmdExcel, "xlsx"},
                                          {dialog_->cmdRTF, "rtf"},
                                          {dialog_->cmdHTML, "html"},
                                          {dialog_->Command1, "xml"},
                                          {dialog_->cmdPDF, "pdf"}}) {
    // Cleared on each round, because the check below expects exactly one opened file. That check
    // is an ASSERT since the next line reads the first element.
    desktop_.opened.clear();
    button->click();
    ASSERT_THAT(desktop_.opened, ElementsAre(builder_.Folder() / "report." + extension));
    EXPECT_NE(ReadFile(desktop_.opened[0]), "");
  }
  EXPECT_THAT(desktop_.log, IsEmpty());
}

TEST_F(ExportDialog, PreviewsTheScopeWithTheRightToolbar) {
  // Showing this form returns at once, so a preview ends without anyone closing a window.
  struct Form : PreviewForm {
    void ShowModal() override {}
    void Yield() override {}
    void Release() override {}
  };
  ExportSettings run;
  PreviewSettings shown;
  // Runs when the renderer asks for its form, and copies the settings it has by then. Without a
  // new preview, run and shown keep their old values.
  const auto createForm = [&](PreviewFile& renderer) {
    run = renderer;
    shown = renderer;
    return std::make_unique<Form>();
  };
  library_.Writers().Register(
      "PreviewFile", [&](const Host& host, int) { return std::make_unique<PreviewFile>(host, createForm); });
  Open("report", "while id < 3");
  dialog_->cmdPreview->click();
  EXPECT_EQ(run.cWHILEExpression, "id < 3");
  EXPECT_TRUE(shown.lToolBarPrint && !shown.lToolBarNorvPDF && !shown.lToolBarNorvWord);

  // Unlike the preview button, ConvertTo(cnPREVIEW) asks for the options first, so an answer must
  // be queued.
  WhenShown<frmPreviewOptions>([](auto& options) { options.cmdOk->click(); });
  dialog_->ConvertTo(cnPREVIEW);
  EXPECT_EQ(shown.nWindowState, kWindowNormal);
  WhenShown<frmPreviewOptions>([](auto& options) { options.cmdCancel->click(); });
  dialog_->ConvertTo(cnPREVIEW);
  // Cancelling the options still previews, with the renderer's own settings: shown has changed
  // from normal to maximized, so a new form was made.
  EXPECT_EQ(shown.nWindowState, kWindowMaximized);
  EXPECT_TRUE(shown.lToolBarNorvPDF);
}

TEST_F(ExportDialog, ATypedPathOutlastsItsErrorAndALaterActivation) {
  Open("report");
  dialog_->txtReportPath->setText(" gone.txt ");
  dialog_->cmdPreview->click();
  EXPECT_THAT(desktop_.errors, IsEmpty());
  dialog_->cmdPDF->click();
  // The message names the path trimmed and with its extension replaced, but the text box keeps
  // what was typed, blanks included.
  EXPECT_THAT(desktop_.errors, ElementsAre("File gone.FRX does not exist."));
  // Hiding and showing the dialog again must not put the opened report's path back into the box.
  dialog_->hide();
  dialog_->show();
  QApplication::processEvents();
  EXPECT_EQ(dialog_->txtReportPath->text().toStdString(), " gone.txt ");
  EXPECT_EQ(dialog_->Status(), kExitFailed);
}

}  // namespace
}  // namespace norvex::test
