#pragma once

#include "shared/classes/norvex/engine/print_document.h"

namespace norvex {

// A print document whose pages are painted as the preview window paints them. It needs a QApplication.
std::unique_ptr<PrintDocument> CreatePaintedDocument(FontLibrary& fonts, const PageMetrics& page);

}  // namespace norvex
