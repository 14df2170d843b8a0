#pragma once

#include <string>
#include <vector>

#include "platform/pdf/quick_pdf.h"
#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// Gathers where the fields of the contents list were drawn, and makes the document's outlines of that.
class ReportContents {
 public:
  explicit ReportContents(const std::vector<ContentsField>& aContentsField);

  void Note(const PlacedObject& field, int page, double top);

  // One folder for each contents field, with its texts in alphabetical order.
  void PopulateReportContent(pdf::iSEDQuickPDF& library);

 private:
  struct Entry {
    std::string title;
    int nPage;
    double nTop;
  };
  struct Folder {
    ContentsField field;
    std::vector<Entry> entries;
  };

  std::vector<Folder> folders_;
};

}  // namespace norvex
