#pragma once

#include <QDockWidget>
#include <vector>

namespace norvex {

class PrintPreviewForm;
class ShortcutsBarFolder;
struct ContentsField;

// The contents bar: an accordion with one folder for each "ReportContents=" directive.
class ShortcutsBarToolBar : public QDockWidget {
 public:
  explicit ShortcutsBarToolBar(PrintPreviewForm& form);

  // Fills the bar from the finished layout and shows it at the left, if the report has such directives.
  void Populate();

 private:
  void AddFolder(const ContentsField& field);
  void OpenFolder(const ShortcutsBarFolder* open);
  void GoTo(int64_t nObjectNumber);

  PrintPreviewForm& oPrintPreviewForm;
  std::vector<ShortcutsBarFolder*> aFolders;
};

}  // namespace norvex
