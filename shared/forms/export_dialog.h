#pragma once

#include "shared/classes/norvex/engine/any_file.h"
#include "shared/controls/controls.h"

namespace norvex {

// The export dialog. While it lives, report expressions see its start values as `nomereport` and `scope`.
class frmNorvex : public ModalDialog {
 public:
  // The hidden one converts the report to PDF as soon as it is run, and closes.
  enum class Variant { kHidden, kVisible };

  frmNorvex(const Host& host, Variant variant, std::string reportPath, std::string scopeText = "");
  ~frmNorvex() override;

  // Converts the report named in the path box into a file beside it, or previews it.
  void ConvertTo(ExportFileType fileType);
  // The worst outcome so far.
  ExitStatus Status() const { return status_; }

  QLineEdit* const txtReportPath = new QLineEdit;
  QPushButton* const cmdPickUpReport = NewButton("...", [this] { PickReport(); });
  OptionGroup* const opgScope = new OptionGroup({"All", "Next", "Record", "Rest"}, cnSCOPE_CLAUSE_ALL);
  QSpinBox* const txtNextRecords = NewSpinner(0, 99999);
  QSpinBox* const txtRecord = NewSpinner(0, 99999);
  QLineEdit* const txtFORExpression = new QLineEdit;
  QLineEdit* const txtWhileExpression = new QLineEdit;
  QLineEdit* const txtHeading = new QLineEdit;
  OptionGroup* const opgPlain = new OptionGroup({"Plain"}, 0);
  OptionGroup* const opgSummary = new OptionGroup({"Summary"}, 0);

  QPushButton* const cmdWORD = NewFormatButton("Word", cnWORD, "bmp/norvdoc.bmp");
  QPushButton* const cmdExcel = NewFormatButton("Excel", cnEXCEL, "bmp/norvxls.bmp");
  QPushButton* const cmdRTF = NewFormatButton("RTF", cnRTF, "bmp/norvrtf.bmp");
  QPushButton* const cmdPDF = NewFormatButton("PDF", cnPDF, "bmp/norvpdf.bmp");
  QPushButton* const cmdHTML = NewFormatButton("HTML", cnHTML, "bmp/norvhtm.bmp");
  QPushButton* const Command1 = NewFormatButton("XML", cnXML);
  QPushButton* const cmdNvxPreview = NewFormatButton("Visualizar c/ Velta-Export ", cnPREVIEW);
  QPushButton* const cmdPreview = NewButton("Visualizar Normal", [this] { PreviewWithoutExport(); });
  QPushButton* const cmdCancel = NewButton("Cancelar", [this] { reject(); });
  // Null in the hidden variant.
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 private:
  QPushButton* NewFormatButton(const char* caption, ExportFileType fileType, const char* picture = nullptr);
  void Arrange();
  void AddOptionButtons();
  void Activate() override;
  void PickReport();
  void PreviewWithoutExport();

  std::string ReportPath() const;
  void Convert(ExportFileType fileType, const std::function<void(AnyFile&)>& setOptions);
  void ApplyTo(RunSettings& settings) const;
  void Note(ExitStatus status);

  Host host_;
  Variant variant_;
  std::string nomereport;
  std::string scope;
  ExitStatus status_ = kExitClean;
};

}  // namespace norvex
