#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/word/application.h"
#include "shared/classes/norvex/engine/any_file.h"
#include "shared/classes/norvex/engine/print_document.h"
#include "shared/classes/norvex/engine/printed_pages.h"
#include "shared/classes/norvex/word/text_fitter.h"

namespace norvex {

// Word's paper size for a Windows paper code; Letter for one that it does not know.
int ConvertPaperSize(int windowsCode);

// Writes a report as a Word document, as RTF or as HTML: a section for each page, a shape for each object.
// It prints the pages as it drew them, through `createPrintDocument`, whatever the format of the file; a
// print that cannot be made answers cnCANNOT_INSTANCE_WORD_APP.
class WordFile : public AnyFile {
 public:
  // The file type cnRTF makes it save RTF. Without `createPrintDocument` it cannot print; its texts should
  // have the sizes of TextSizeOf(), as in the document.
  explicit WordFile(const Host& host, int fileType = cnWORD,
                    PrintDocumentFactory createPrintDocument = nullptr);

  // cnRTF or cnHTML; any other value gives a Word document.
  int nSaveAsFileType = 0;

  // Called once in each run. It answers with null when Word cannot be started.
  std::function<std::shared_ptr<word::Application>(Desktop&)> startWord;

 protected:
  LayoutRules Rules() const override;
  std::string_view Extension() const override;
  DrawingOrigin Origin() const override;

  ResultCode StartDocument() override;
  void AddPage(int page) override;
  void DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& band) override;
  void InsertPreviewObject(const PreviewRow& row, int outputPage) override;
  void FinishDocument() override;
  void EndRun() override;

  void ShowOutPut() override;
  void PrintOutPut() override;

 private:
  word::SaveFormat Format() const;
  bool CreateWordFile();
  void SetUpPage();
  void SwitchOptionsOff();
  void RestoreOptions();
  std::string WorkingFilePath() const;

  bool CountsFromPaper(const PlacedObject& object) const;
  void Draw(const PlacedObject& object);
  void DrawText(const PlacedObject& text);

  std::shared_ptr<word::Application> oWordApp;
  word::Document* oWordDoc = nullptr;
  int nWordVersion = 0;
  bool lWordVerMoreOrEqual_9 = false;
  std::optional<word::Options> savedOptions_;
  std::string workingFile_;  // to erase after the run; empty for none
  TextFitter fitter_;
  PrintDocumentFactory createPrintDocument_;
  std::optional<PrintedPages> printed_;  // only when the output action is printing
};

}  // namespace norvex
