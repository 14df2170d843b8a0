#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/excel/workbook.h"
#include "shared/classes/norvex/engine/any_file.h"
#include "shared/classes/norvex/engine/print_document.h"
#include "shared/classes/norvex/engine/printed_pages.h"
#include "shared/classes/norvex/excel/sheet_painter.h"

namespace norvex {

// Writes a workbook with one sheet for each page, the last page on the first tab, in one of three layouts:
// - normal: every object is a floating shape;
// - plain (lPlainExcel): numbers are cells, and boxes have no fill. An export from the preview has no such
//   layout and takes the normal one;
// - full plain (lPlainExcelFull, which wins): every text is a cell, and boxes have no fill.
// It prints the pages as it laid them out, through `createPrintDocument`, in the order of the pages; a print
// that cannot be made answers cnCANNOT_INSTANCE_EXCEL_APP.
class ExcelFile : public AnyFile {
 public:
  // Without `createPrintDocument` it cannot print; its texts should have the sizes of TextSizeOf(), as in the
  // workbook.
  explicit ExcelFile(const Host& host, int excelVersion = excel::kVersion,
                     PrintDocumentFactory createPrintDocument = nullptr);

 private:
  LayoutRules Rules() const override;
  std::string_view Extension() const override { return "xlsx"; }
  DrawingOrigin Origin() const override { return {}; }  // the page setup carries the left margin
  double LoopShare() const override;

  ResultCode StartDocument() override;
  void AddPage(int page) override;
  void DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& band) override;
  void StartPreviewPage(std::span<const PreviewRow> rows, int outputPage) override;
  void InsertPreviewObject(const PreviewRow& row, int outputPage) override;
  void FinishDocument() override;
  void EndRun() override;
  void PrintOutPut() override;

  excel::Sheet& SetExcelSheetPageSetup(excel::Sheet& sheet) const;
  PlacedObject FromPreviewRow(const PreviewRow& row) const;
  void ReplayPage();
  SheetPainter PainterOf(excel::Sheet& sheet);
  bool FillsBoxes() const;
  void DrawForPrinter(PlacedObject object, const SheetPainter& painter);
  void DrawForPrinter(std::span<const PlacedObject> page, const SheetPainter& painter);

  int nExcelVersion;
  std::unique_ptr<excel::Workbook> oExcelWorkBook;
  std::vector<PlacedObject> fullPlainPage_;  // collected by the record loop for the replay of its page
  PrintDocumentFactory createPrintDocument_;
  std::optional<PrintedPages> printed_;  // only when the output action is printing
};

}  // namespace norvex
