#include "shared/classes/norvex/pdf/pdf_file.h"

namespace norvex {
namespace {

// What the frame of a one-line text gains when the text fills it, in points.
constexpr double kTightTextAllowance = 1.65;

bool FillsItsFrame(const PlacedObject& placed, const AnyObject& object) {
  return placed.IsText() && !Exceeds(placed.nWidth, static_cast<const AnyField&>(object).nTextWidth) &&
         placed.mSource.find('\n') == std::string::npos;
}

pdf::Rect FrameOf(const PlacedObject& object, double scale) {
  return {object.nLeft * scale, object.nTop * scale, object.nWidth * scale, object.nHeight * scale};
}

}  // namespace

PDFFile::PDFFile(const Host& host)
    : AnyFile(host, {cnPDF, cnCANNOT_INSTANCE_PDF_FILE}), library_(host.fonts) {}

bool PDFFile::CreatePDFFile() {
  painter_.emplace(library_, lIncludeFont, PdfTextSize, EditDiagnostics());
  contents_.emplace(Model().aContentsField);
  // The library writes each page into the file as soon as the next one starts.
  HandOverExportFile();
  nSelectedDocumentID = library_.iSEDNewDocument(OutputPath());
  library_.iSEDSelectDocument(nSelectedDocumentID);
  library_.iSEDSetOrigin(pdf::Origin::kTopLeft);
  library_.iSEDSetPageDimensions(Page().nPhysicalPaperWidth, Page().nPhysicalPaperLength);
  // Asked for now, so that a long report never lies in memory uncompressed.
  if (!PreviewWindow()) library_.iSEDCompressContent();
  nSelectedPageID = 1;
  const bool isSelected = library_.iSEDSelectPage(nSelectedPageID);
  library_.iSEDNewLayer();
  return isSelected;
}

void PDFFile::AddPDFPage() {
  nSelectedPageID = library_.iSEDNewPage();
  library_.iSEDSelectPage(nSelectedPageID);
  library_.iSEDNewLayer();
}

void PDFFile::DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& /*band*/) {
  pdf::Rect frame = FrameOf(placed, 1);
  if (FillsItsFrame(placed, object)) frame.width += kTightTextAllowance;
  Draw(placed, frame, placed.nStringHeight);
}

void PDFFile::InsertPreviewObject(const PreviewRow& row, int /*outputPage*/) {
  Draw(row, FrameOf(row, cnPOINTS_PER_PIXELS), row.nStringHeight * cnPOINTS_PER_PIXELS);
}

void PDFFile::Draw(const PlacedObject& object, const pdf::Rect& frame, double lineHeight) {
  if (object.nObjectType == cnREPOBJ_FIELD) contents_->Note(object, nSelectedPageID, frame.top);
  painter_->Draw(object, frame, lineHeight);
}

void PDFFile::FinishDocument() {
  contents_->PopulateReportContent(library_);
  library_.iSEDSaveToFile(OutputPath());
}

void PDFFile::EndRun() {
  library_.iSEDRemoveDocument(nSelectedDocumentID);
  painter_.reset();
  contents_.reset();
}

}  // namespace norvex
