#pragma once

#include "shared/classes/norvex/engine/print_document.h"
#include "shared/classes/norvex/pdf/pdf_painter.h"

namespace norvex {

// Print documents whose pages are drawn as this writer draws pages from the preview, with the fonts embedded
// and each text at `textSize`. They need no window.
PrintDocumentFactory DrawnDocuments(TextSize textSize);

}  // namespace norvex
