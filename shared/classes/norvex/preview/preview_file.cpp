/*
 * Lays a report out into a table of rows for a preview window, and prints chosen pages from that
 * table. Save creates the form and waits while it is shown; LayOut needs that form, because the
 * record loop yields to it after each record. DrawObject adds the rows. Print writes a temporary
 * report for the chosen pages, which can fetch the texts of objects back from the table through
 * GetObjectValue.
 */
#include "shared/classes/norvex/preview/preview_file.h"

#include "platform/desktop/desktop.h"
#include "platform/files/paths.h"
#include "platform/language/object.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/preview/child_report.h"
#include "shared/classes/norvex/preview/print_report.h"
#include "shared/classes/norvex/preview/report_printer.h"

namespace norvex {
namespace {

constexpr ResultCode kLayoutFailure = cnERR_CREATING_FILE;

constexpr LayoutRules kPreviewRules{
    .unitsPerInch = cnPIXELS_PER_INCH,
    .labelExtraWidth = kPreviewLabelExtraWidth,
    .keepsHairlines = true,
    .fitTestAddsPrinterOffset = true,
    .stretchingBoxesLast = true,
};

// These are the fallbacks that PDFPainter uses, so a change to one belongs in the other as well.
void SettleColors(PreviewRow& row) {
  row.nDisabledForeColor = ColorOr(row.nDisabledForeColor, kBlack);
  row.nDisabledBackColor = ColorOr(row.nDisabledBackColor, kWhite);
  row.nBorderColor = ColorOr(row.nBorderColor, kBlack);
  row.nFillColor = ColorOr(row.nFillColor, kWhite);
}

// Only a hatched box is as transparent as the report says.
void SettleTransparency(PreviewRow& box) {
  if (box.nFillStyle == cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR) box.lTransparent = true;
  if (box.nFillStyle == cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR) box.lTransparent = false;
}

}  // namespace

PreviewFile::PreviewFile(const Host& host, PreviewFormFactory createPreviewForm,
                         PrintDocumentFactory createPrintDocument)
    : AnyFile(host, {.nExportFileType = cnPREVIEW, .writeFailure = kLayoutFailure, .writesFile = false}),
      createPreviewForm_(std::move(createPreviewForm)),
      createPrintDocument_(std::move(createPrintDocument)) {}

ResultCode PreviewFile::Save(std::string_view reportPath) {
  const ResultCode result = CommonSaveStep(reportPath);
  if (result != cnOK) return result;

  // Runs on every return below, also when no form could be made. The form was given this object,
  // so it goes before the rows are cleared.
  const Finally close([this] {
    oPreviewForm.reset();
    table_.Clear();
    EraseOwnPictures();
  });
  table_.AddPage();
  if (createPreviewForm_) oPreviewForm = createPreviewForm_(*this);
  if (!oPreviewForm) return cnCANNOT_INSTANCE_PREVIEW_FORM;
  oPreviewForm->ShowModal();
  // LayOut catches its own errors, so a failed layout is known here only through this field. An
  // interrupted run does not set it.
  return layoutFailure_;
}

ResultCode PreviewFile::LayOut() {
  try {
    return RunRecordLoop() ? cnOK : cnUSER_INTERRUPTED;
  } catch (const std::exception& error) {
    EditDiagnostics().Fail(error.what());
    return layoutFailure_ = kLayoutFailure;
  }
}

ResultCode PreviewFile::SavePreview(PreviewPages& /*window*/, const PageSelection& selection) {
  try {
    Print(selection);
  } catch (const std::exception& error) {
    // A failed printing is only logged: the answer is cnOK either way.
    GetHost().desktop.Log(
        fmt::format("error: {}: the pages were not printed: {}", GetDiagnostics().subject, error.what()));
  }
  return cnOK;
}

void PreviewFile::Print(const PageSelection& selection) {
  if (!createPrintDocument_) throw Error("printing needs the preview window");
  // Must outlive the ReportPrinter call at the end, which works from the report in this folder.
  const TemporaryFolder folder;
  const std::string report = folder / ForceExtension(UniqueName(), ccREPORT_EXT);
  const auto sequences =
      WritePrintReport(report, Model(), table_, ChoosePageCopies(selection, table_.PageCount()));
  if (sequences.empty()) return;

  // The bound function holds a bare `this`, so the variable is private and goes away when printing
  // ends.
  Runtime::PrivateScope variables(GetHost().runtime);
  variables.Define(kRendererVariable,
                   MakeHostObject({{"GetObjectValue", std::bind_front(&PreviewFile::GetObjectValue, this)}}));
  ReportPrinter(GetHost(), report).Print(sequences, GetDiagnostics().subject, createPrintDocument_);
}

Value PreviewFile::GetObjectValue(std::span<const Value> arguments) const {
  const auto row = table_.Find(static_cast<int64_t>(arguments.front().AsDouble()));
  // A number without a row gives an empty text. Line breaks are kept as "\n" in the table and
  // handed out as "\r".
  return row ? ReplaceAll(row->mSource, "\n", "\r") : "";
}

LayoutRules PreviewFile::Rules() const {
  return kPreviewRules;
}

void PreviewFile::DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& /*band*/) {
  PreviewRow row{placed};
  SettleColors(row);
  if (row.nObjectType == cnREPOBJ_BOX) SettleTransparency(row);
  // Evaluated now, while the object's record is current; by the time the link is opened, the
  // tables may have moved on.
  if (row.IsText()) row.childReport = EvaluateReportLink(object, GetEvaluator());
  table_.Append(std::move(row));
}

bool PreviewFile::EndRecord() {
  oPreviewForm->Yield();
  // Read after the yield, so that a stop asked for during it ends the run at this record.
  return !lAbortIt;
}

}  // namespace norvex
