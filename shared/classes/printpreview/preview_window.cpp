/*
 * Connects the preview window and the painted pages to the writer registry. The registered factory
 * hands each PreviewFile two creation functions, and the one for the form answers null where no
 * window can be shown.
 */
#include "shared/classes/printpreview/preview_window.h"

#include <QApplication>

#include "platform/desktop/qt/qt_desktop.h"
#include "shared/classes/printpreview/painted_document.h"
#include "shared/classes/printpreview/print_preview_form.h"

namespace norvex {
namespace {

bool CanShowWindows(const Desktop& desktop) {
  if (const auto* qtDesktop = dynamic_cast<const QtDesktop*>(&desktop)) return qtDesktop->HasDisplay();
  // Any other desktop is judged by the application object: a plain QCoreApplication, or none,
  // gives null.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

std::unique_ptr<PreviewForm> CreatePreviewForm(PreviewFile& renderer) {
  if (!CanShowWindows(renderer.GetHost().desktop)) return nullptr;
  return std::make_unique<PrintPreviewForm>(renderer);
}

}  // namespace

void RegisterPreviewWindow(WriterRegistry& writers) {
  writers.Register("PreviewFile", [](const Host& host, int /*fileType*/) {
    return std::make_unique<PreviewFile>(host, CreatePreviewForm, CreatePaintedDocument);
  });
}

}  // namespace norvex
