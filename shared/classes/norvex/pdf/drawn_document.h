#pragma once

#include "shared/classes/norvex/engine/print_document.h"

namespace norvex {

// A print document whose pages are drawn as this writer draws pages from the preview, with the fonts
// embedded. It needs no window.
std::unique_ptr<PrintDocument> CreateDrawnDocument(FontLibrary& fonts, const PageMetrics& page);

}  // namespace norvex
