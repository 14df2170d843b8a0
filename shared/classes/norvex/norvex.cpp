/*
 * Registers the report writers by class name and creates them on request, with the one host that
 * the constructor assembles. The HTML, Excel and Word writers also get a document factory for
 * printing, bound to the text size function that suits their output.
 */
#include "shared/classes/norvex/norvex.h"

#include "platform/query/query_engine.h"
#include "shared/classes/norvex/bmp/bmp_file.h"
#include "shared/classes/norvex/excel/excel_file.h"
#include "shared/classes/norvex/html/html_file.h"
#include "shared/classes/norvex/html/html_markup.h"
#include "shared/classes/norvex/office/shape_drawing.h"
#include "shared/classes/norvex/pdf/drawn_document.h"
#include "shared/classes/norvex/pdf/pdf_file.h"
#include "shared/classes/norvex/preview/preview_file.h"
#include "shared/classes/norvex/word/word_file.h"
#include "shared/classes/norvex/xml/xml_file.h"

namespace norvex {

// The members that host_ is built from are declared before it in the class, so they exist by then;
// keep that order.
Norvex::Norvex(Desktop& desktop) : runtime_(MakeQueryEngine()), host_{runtime_, desktop, fonts_, writers_} {
  writers_.Register<BMPFile>("BMPFile");
  writers_.Register<PDFFile>("PDFFile");
  writers_.Register<XMLFile>("XMLFile");
  writers_.Register<PreviewFile>("PreviewFile");
  // These print their pages as the PDF writer draws them, but with texts as large as their documents show
  // them.
  writers_.Register("HTMLFile", [](const Host& host, int) {
    // Rounds a text to whole pixels as the HTML page does, where the TextSizeOf of Excel and Word
    // keeps the report's size.
    return std::make_unique<HTMLFile>(host, DrawnDocuments(html::TextSizeOf));
  });
  writers_.Register("ExcelFile", [](const Host& host, int) {
    return std::make_unique<ExcelFile>(host, excel::kVersion, DrawnDocuments(TextSizeOf));
  });
  writers_.Register("WordFile", [](const Host& host, int fileType) {
    return std::make_unique<WordFile>(host, fileType, DrawnDocuments(TextSizeOf));
  });
}

std::unique_ptr<AnyFile> Norvex::CreateWriter(std::string_view className, int fileType) {
  return writers_.Create(className, host_, fileType);
}

}  // namespace norvex
