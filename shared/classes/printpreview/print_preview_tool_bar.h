#pragma once

#include <QToolBar>
#include <functional>
#include <vector>

#include "shared/classes/norvex/engine/export_settings.h"

namespace norvex {

class PrintPreviewForm;
struct PreviewSettings;

// Paging, find, zoom, print, the exports and exit. Each control's object name is its name in the code, such
// as "cmdNextPage". It never takes the keyboard from the window.
class PrintPreviewToolBar : public QToolBar {
 public:
  explicit PrintPreviewToolBar(PrintPreviewForm& form);

  // Enables the controls that can be used now. Safe at any moment.
  void Refresh();

  // Puts it where the renderer's settings say, once the window is shown.
  void Place();
  void DockIfFloating();  // at the top
  // Where it is now.
  void DescribePlace(PreviewSettings& settings) const;

  // The print button (cnPREVIEW) or an export button, with the icon for its dialog.
  std::function<void(ExportFileType fileType, const QIcon& icon)> onExportRequested;

 private:
  using Rule = bool (PrintPreviewForm::*)() const;
  struct Control {
    QAction* action;
    Rule isEnabled;  // null: always
  };

  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QAction* AddButton(const char* name, const char* toolTip, const char* picture, Rule isEnabled,
                     std::function<void()> click);
  void AddPagingAndFind();
  void AddZoomList();
  void AddExportButtons();
  void AddSeparator();
  void MoveOverPage();

  PrintPreviewForm& oPrintPreviewForm;
  std::vector<Control> controls_;
};

}  // namespace norvex
