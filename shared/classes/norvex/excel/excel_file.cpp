#include "shared/classes/norvex/excel/excel_file.h"

#include <utility>

#include "platform/files/paths.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "shared/classes/norvex/excel/cell_carving.h"
#include "shared/classes/norvex/excel/page_grid.h"
#include "shared/classes/norvex/office/shape_drawing.h"

namespace norvex {
namespace {

constexpr double cnEXCEL_TEXT_WIDTH_MEASURE_FACTOR = 3;
constexpr double cnEXCEL_STEP_MEASURE_FACTOR = 0;
constexpr double cnEXCEL_LINE_MEASURE_FACTOR = 1 - cnPOINTS_PER_PIXELS;  // a pen of size 1 is one pixel wide

// Each page's cells are made when the next page begins, so that only the last page's are left after the loop.
constexpr double kLoopShareInFullPlain = 0.99;

// Excel's paper sizes have the numbers of the Windows codes. Nothing for a size that the user defined.
std::optional<int> ConvertPaperSize(int windowsPaper) {
  constexpr int kLastKnown = 41;
  if (windowsPaper == cnPRTPAPER_PAPER_USER) return std::nullopt;
  return windowsPaper >= 1 && windowsPaper <= kLastKnown ? windowsPaper : cnPRTPAPER_LETTER;
}

std::string PageName(int page) {
  return "Page " + std::to_string(page);
}

}  // namespace

ExcelFile::ExcelFile(const Host& host, int excelVersion, PrintDocumentFactory createPrintDocument)
    : AnyFile(host, {.nExportFileType = cnEXCEL,
                     .writeFailure = cnERR_CREATING_FILE,
                     .printFailure = cnCANNOT_INSTANCE_EXCEL_APP}),
      nExcelVersion(excelVersion),
      createPrintDocument_(std::move(createPrintDocument)) {}

LayoutRules ExcelFile::Rules() const {
  return {
      .labelExtraWidth = nExcelVersion < 10 ? cnEXCEL_TEXT_WIDTH_MEASURE_FACTOR : 0,
      .officeCorrections = OfficeCorrections{cnEXCEL_STEP_MEASURE_FACTOR, cnEXCEL_LINE_MEASURE_FACTOR},
      .fieldsLastFromLeft = lPlainExcel,
      .pageTop = LayoutRules::PageTop::kLessPrinterOffsetButNotNegative,
      .fitTestAddsPrinterOffset = true,
      .footersAddTopMargin = false,
      .stretchingBoxesLast = !lPlainExcel,
      .lastPiece = LayoutRules::LastPiece::kUnchanged,
      .tabsBecomeBlanks = true,
      .trimsWrappedLines = false,
      .wideNumbersGrowLeft = true,
  };
}

double ExcelFile::LoopShare() const {
  return lPlainExcelFull ? kLoopShareInFullPlain : 1;
}

ResultCode ExcelFile::StartDocument() {
  oExcelWorkBook = std::make_unique<excel::Workbook>();
  if (nExcelVersion >= 9) oExcelWorkBook->ShapeDefaults() = DefaultShapeStyle();
  SetExcelSheetPageSetup(oExcelWorkBook->ActiveSheet()).name = PageName(1);
  // Each sheet goes into the file when the next begins, so that a long report needs no more memory than a
  // page.
  HandOverExportFile();
  oExcelWorkBook->StartSaveAs(OutputPath());
  if (nOutPutType == cnOUTPUT_PRINT && createPrintDocument_)
    printed_.emplace(createPrintDocument_, GetHost().fonts, Page(), Rules().UnitsPerPixel());
  return cnOK;
}

void ExcelFile::AddPage(int page) {
  if (lPlainExcelFull) ReplayPage();
  SetExcelSheetPageSetup(oExcelWorkBook->AddSheet()).name = PageName(page);
  if (printed_) printed_->AddPage();
}

excel::Sheet& ExcelFile::SetExcelSheetPageSetup(excel::Sheet& sheet) const {
  const bool portrait = Page().nOrientation == Orientation::kPortrait;
  sheet.displayGridLines = false;
  sheet.pageSetup = {.paperSize = ConvertPaperSize(Page().nPaperSize),
                     .orientation = portrait ? excel::Orientation::kPortrait : excel::Orientation::kLandscape,
                     .leftMargin = Page().nLeftMargin};
  return sheet;
}

SheetPainter ExcelFile::PainterOf(excel::Sheet& sheet) {
  return {sheet,
          {.fillsBoxes = FillsBoxes(), .lExcelVerMoreOrEqual_9 = nExcelVersion >= 9},
          GetHost().runtime.GetSettings(),
          EditDiagnostics()};
}

bool ExcelFile::FillsBoxes() const {
  return !lPlainExcelFull && (!lPlainExcel || PreviewWindow());
}

// Where and as the sheet prints it: the page setup gives it the left margin and no other.
void ExcelFile::DrawForPrinter(PlacedObject object, const SheetPainter& painter) {
  if (!printed_) return;
  if (object.nObjectType == cnREPOBJ_BOX && !FillsBoxes())
    object.nFillStyle = cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR;
  if (object.IsText()) object.nDisabledForeColor = painter.TextColor(object);
  printed_->Draw(object, Page().nLeftMargin, 0);
}

// A full plain page, once its sheet is done.
void ExcelFile::DrawForPrinter(std::span<const PlacedObject> page, const SheetPainter& painter) {
  for (const PlacedObject& object : page) DrawForPrinter(object, painter);
}

void ExcelFile::DrawObject(const PlacedObject& placed, const AnyObject& /*object*/, const AnyBand& band) {
  excel::Sheet& sheet = oExcelWorkBook->ActiveSheet();
  const SheetPainter painter = PainterOf(sheet);
  const bool isPlainCell = lPlainExcel && !lPlainExcelFull && placed.lNumeric;
  if (isPlainCell) {
    DrawForPrinter(placed, painter);
    return painter.PutInCell(placed, AddCell(sheet, placed));
  }

  PlacedObject object = placed;
  if (object.IsText() && object.lStretch && !band.lConstantBandHeight) --object.nFontSize;
  if (!lPlainExcelFull) {
    DrawForPrinter(object, painter);
    return painter.Draw(object);
  }
  fullPlainPage_.push_back(std::move(object));
}

void ExcelFile::StartPreviewPage(std::span<const PreviewRow> rows, int outputPage) {
  if (outputPage > 1) {
    SetExcelSheetPageSetup(oExcelWorkBook->AddSheet());
    if (printed_) printed_->AddPage();
  }
  if (!lPlainExcelFull) return;
  std::vector<PlacedObject> objects;
  objects.reserve(rows.size());
  for (const PreviewRow& row : rows) {
    PlacedObject& object = objects.emplace_back(FromPreviewRow(row));
    if (row.IsText() && row.lStretch) --object.nFontSize;
  }
  const SheetPainter painter = PainterOf(oExcelWorkBook->ActiveSheet());
  DrawFullPlainPage(painter, objects, PageSource::kPreview);
  DrawForPrinter(objects, painter);
}

void ExcelFile::InsertPreviewObject(const PreviewRow& row, int /*outputPage*/) {
  if (lPlainExcelFull) return;
  const PlacedObject object = FromPreviewRow(row);
  const SheetPainter painter = PainterOf(oExcelWorkBook->ActiveSheet());
  DrawForPrinter(object, painter);
  painter.Draw(object);
}

PlacedObject ExcelFile::FromPreviewRow(const PreviewRow& row) const {
  return FromPreview(row, Page().nLeftMargin, Page().nTopMargin, cnEXCEL_LINE_MEASURE_FACTOR);
}

// A full plain page is drawn, on the sheet and for the printer, once it is complete.
void ExcelFile::ReplayPage() {
  const SheetPainter painter = PainterOf(oExcelWorkBook->ActiveSheet());
  const std::vector<PlacedObject> objects = std::exchange(fullPlainPage_, {});
  DrawFullPlainPage(painter, objects, PageSource::kReportRun);
  DrawForPrinter(objects, painter);
}

void ExcelFile::FinishDocument() {
  if (lPlainExcelFull && !PreviewWindow()) {
    ReplayPage();
    SetPercentage(100);
  }
  oExcelWorkBook->SaveAs(OutputPath());
}

void ExcelFile::EndRun() {
  fullPlainPage_.clear();
  oExcelWorkBook.reset();
  printed_.reset();
}

// Laying the saved workbook out again for the printer would take an office suite minutes.
void ExcelFile::PrintOutPut() {
  if (!printed_) throw Error("{}: cannot print: this writer has no drawing for the printer", OutputPath());
  printed_->Print(GetHost().desktop, FileNameOf(OutputPath()));
}

}  // namespace norvex
