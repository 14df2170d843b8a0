#include "shared/classes/printpreview/preview_window.h"

#include <QApplication>

#include "shared/classes/printpreview/print_preview_form.h"

namespace norvex {
namespace {

std::unique_ptr<PreviewForm> CreatePreviewForm(PreviewFile& renderer) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  return std::make_unique<PrintPreviewForm>(renderer);
}

}  // namespace

void RegisterPreviewWindow(WriterRegistry& writers) {
  writers.Register("PreviewFile", [](const Host& host, int /*fileType*/) {
    return std::make_unique<PreviewFile>(host, CreatePreviewForm);
  });
}

}  // namespace norvex
