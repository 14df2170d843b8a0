#pragma once

#include <gmock/gmock.h>

#include "platform/text/error.h"
#include "shared/classes/norvex/office/shape_drawing.h"
#include "shared/classes/norvex/pdf/drawn_document.h"
#include "shared/classes/norvex/word/word_file.h"
#include "tests/support/office_tools.h"
#include "tests/support/reports/conversion_test.h"

namespace norvex::test {

// A writer whose Word the test can look into. Shown on the screen, the document outlives the run.
class WordTest : public ConversionTest {
 protected:
  WordTest() {
    // Letter, with offsets of 18 points on the left and 9 at the top and bottom.
    desktop.printer = PrinterMetrics{612, 792, 18, 9, 774};
    NewWriter();
  }

  void NewWriter(int fileType = cnWORD, int version = word::Application::kCurrentVersion) {
    word_ = std::make_shared<word::Application>(desktop, version);
    writer_ = std::make_unique<WordFile>(library.GetHost(), fileType, DrawnDocuments(TextSizeOf));
    writer_->startWord = [this](Desktop&) { return word_; };
    writer_->nOutPutType = cnOUTPUT_SCREEN;
    writer_->cSaveFolder = out_.Path();
    writer_->cExportFileName = "out";
  }

  // Of the last page, which alone stays in the document, from back to front.
  std::vector<const office::Shape*> Shapes() {
    return word_->ActiveDocument()->Sections().back().BackToFront();
  }

  // Checks the file, when it is a .docx, as Word would.
  std::vector<const office::Shape*> Draw() {
    if (writer_->Save(report.Write()) != cnOK) throw Error("{}", writer_->GetDiagnostics().Failure());
    if (writer_->nSaveAsFileType == 0) {
      EXPECT_TRUE(IsValidOpenXml(writer_->OutputPath()));
    }
    return Shapes();
  }

  const TemporaryFolder out_;
  std::shared_ptr<word::Application> word_;
  std::unique_ptr<WordFile> writer_;
};

}  // namespace norvex::test
