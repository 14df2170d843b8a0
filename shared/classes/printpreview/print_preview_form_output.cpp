// The preview window's part in printing and exporting.
#include <QLayout>
#include <QScreen>

#include "shared/classes/printpreview/print_preview_form.h"
#include "shared/classes/printpreview/print_preview_page.h"
#include "shared/classes/printpreview/print_preview_print.h"
#include "shared/classes/printpreview/print_preview_tool_bar.h"

namespace norvex {
namespace {

int PixelsPerMetre(int pixels, double millimetres) {
  return millimetres > 0 ? qRound(pixels / millimetres * 1000) : 0;
}

}  // namespace

ResultCode PrintPreviewForm::PrintReport(ExportFileType fileType, const PageSelection& selection) {
  if (fileType == cnPREVIEW) return oPrintPreviewReport.SavePreview(*this, selection);
  const Host& host = Renderer().GetHost();
  const auto writer =
      fileType == cnXML ? nullptr : host.writers.Create(WriterClassName(fileType), host, fileType);
  if (!writer) return cnOK;

  writer->cExportFileName = Renderer().cExportFileName;
  writer->cSaveFolder = Renderer().cSaveFolder;
  PrintDialog().ApplyTo(*writer);
  const ResultCode result = writer->SavePreview(*this, selection);
  LogOutcome(host.desktop, writer->GetDiagnostics(), result);
  return result;
}

CaptureFormat PrintPreviewForm::PrepareCapture() {
  // A page that is fitted to the window shrinks when the toolbar takes its room, so that comes first, and
  // the page's new size with it rather than at some later event.
  ToolBar().DockIfFloating();
  layout()->activate();
  const QSize page = Page().PageRect().size().toSize();
  const QSize pixels = screen()->size();
  const QSizeF millimetres = screen()->physicalSize();
  return {page.width(), page.height(), PixelsPerMetre(pixels.width(), millimetres.width()),
          PixelsPerMetre(pixels.height(), millimetres.height())};
}

Bitmap PrintPreviewForm::CapturePage(int page) {
  ShowPage(page);
  const QImage picture = Page().Capture().convertToFormat(QImage::Format_RGBA8888);
  return {picture.width(), picture.height(), {picture.bits(), picture.bits() + picture.sizeInBytes()}};
}

}  // namespace norvex
