/*
 * Turns placed report objects, or the rows of a preview, into one PDF document through a single
 * library object. Starting the document builds the painter and the contents collector, which both
 * drawing paths use and FinishDocument reads; ending the run destroys them.
 */
#pragma once

#include <optional>

#include "platform/pdf/quick_pdf.h"
#include "shared/classes/norvex/engine/any_file.h"
#include "shared/classes/norvex/pdf/pdf_painter.h"
#include "shared/classes/norvex/pdf/report_contents.h"

namespace norvex {

inline constexpr std::string_view ccPDF_EXT = "pdf";

// Writes a PDF document with links, and with outlines for the report's contents entries.
class PDFFile final : public AnyFile {
 public:
  explicit PDFFile(const Host& host);

 private:
  std::string_view Extension() const override { return ccPDF_EXT; }
  ResultCode StartDocument() override { return CreatePDFFile() ? cnOK : cnCANNOT_INSTANCE_PDF_FILE; }
  void AddPage(int /*page*/) override { AddPDFPage(); }
  void DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& band) override;
  void InsertPreviewObject(const PreviewRow& row, int outputPage) override;
  void FinishDocument() override;
  void EndRun() override;

  bool CreatePDFFile();
  void AddPDFPage();
  void Draw(const PlacedObject& object, const pdf::Rect& frame, double lineHeight);

  pdf::iSEDQuickPDF library_;
  int nSelectedDocumentID = 0;
  int nSelectedPageID = 0;
  // Empty outside a run: CreatePDFFile fills it and EndRun resets it, so nothing may draw before
  // or after.
  std::optional<PDFPainter> painter_;
  std::optional<ReportContents> contents_;
};

}  // namespace norvex
