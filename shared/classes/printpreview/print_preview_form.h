#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>

#include "shared/classes/norvex/bmp/page_capture.h"
#include "shared/classes/norvex/preview/preview_file.h"

namespace norvex {

class PrintPreviewFind;
class PrintPreviewPage;
class PrintPreviewPrint;
class PrintPreviewToolBar;
class ShortcutsBarToolBar;

// The preview window. It and its companions are destroyed only by the renderer, after ShowModal() has
// returned, so whatever runs while the layout yields finds them all alive.
class PrintPreviewForm : public QMainWindow, public PreviewForm, public PreviewPages, public PageCapture {
 public:
  explicit PrintPreviewForm(PreviewFile& renderer);
  ~PrintPreviewForm() override;

  void ShowModal() override;
  void Yield() override;
  void Release() override;

  const PreviewFile& Renderer() const override { return oPrintPreviewReport; }
  // While the layout runs: the pages begun so far.
  int TotalReportPages() const override { return Renderer().Table().PageCount(); }
  std::vector<PreviewRow> RowsOf(int page) const override { return Renderer().Table().RowsOf(page); }
  bool HasRows(int page) const override { return Renderer().Table().HasRows(page); }
  std::span<const MissingPicture> MissingPicturesOf(int page) const override {
    return Renderer().Table().MissingPicturesOf(page);
  }
  std::span<const DeletedRecord> DeletedRecordsOf(int page) const override {
    return Renderer().Table().DeletedRecordsOf(page);
  }

  // 0 until a page is displayed.
  int ActiveReportPage() const { return nActiveReportPage; }
  bool ReportIsDone() const { return lReportIsDone; }
  // One of its dialogs is visible, or a child report is running.
  bool IsBusy() const;

  // Shows the rows that the page has at this moment.
  void ShowPage(int page);
  // The same, and the next search starts afresh.
  void GoToPage(int page);

  // Each does nothing while there is no such page to go to. The last is not known before the layout is done.
  void GoToFirstPage();
  void GoToPreviousPage();
  void GoToNextPage();
  void GoToLastPage();
  bool CanGoBack() const { return nActiveReportPage > 1; }
  bool CanGoOn() const { return nActiveReportPage > 0 && nActiveReportPage < TotalReportPages(); }
  bool CanGoToEnd() const { return CanGoOn() && lReportIsDone; }

  void ShowFindDialog();

  // Prints (cnPREVIEW) or exports with the print dialog's options, and logs a failure. Answers 0 for a file
  // type that has no export from the preview.
  ResultCode PrintReport(ExportFileType fileType, const PageSelection& selection);
  CaptureFormat PrepareCapture() override;
  Bitmap CapturePage(int page) override;

  PrintPreviewPrint& PrintDialog() const { return *oPrintPreviewPrint; }
  PrintPreviewPage& Page() const { return *oActivePreviewPage; }
  PrintPreviewToolBar& ToolBar() const { return *oPrintPreviewToolBar; }

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  void SetUpWindow();
  void LoadReport();
  void ShowReport();
  void ShowDefaultPage();
  void UpdateCaption();
  void FollowLink(const PreviewRow& row);
  void RunChildReport(const ChildReportLink& link);

  PreviewFile& oPrintPreviewReport;
  PreviewFile* oChildReport = nullptr;  // while it runs
  int nActiveReportPage = 0;
  bool lReportIsDone = false;
  bool released_ = false;

  QEventLoop modalLoop_;
  QTimer tmrLoadReport;
  QTimer tmrShowReport;
  QElapsedTimer sinceYield_;

  // Child widgets.
  PrintPreviewPage* oActivePreviewPage = nullptr;
  PrintPreviewToolBar* oPrintPreviewToolBar = nullptr;
  ShortcutsBarToolBar* oPrintPreviewContentsToolBar = nullptr;
  PrintPreviewFind* oPrintPreviewFind = nullptr;
  PrintPreviewPrint* oPrintPreviewPrint = nullptr;
};

}  // namespace norvex
