#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "shared/classes/norvex/engine/print_document.h"

namespace norvex {

class Desktop;

// The pages of a document on their way to the printer. They are drawn for the printer as the document shows
// them while the document is being made, so that nothing has to lay the saved file out again. What fails
// throws an Error.
class PrintedPages {
 public:
  // `paper` is the document's page, in the writer's units, of which there are `unitsPerPixel` to a pixel.
  // The document begins with one empty page.
  PrintedPages(const PrintDocumentFactory& createDocument, FontLibrary& fonts, const PageMetrics& paper,
               double unitsPerPixel);

  // On the current page. The object's position counts from `left` and `top`, in the writer's units from the
  // corner of the paper.
  void Draw(const PlacedObject& object, double left, double top);
  // Ends the current page, empty or not, and begins the next.
  void AddPage();

  // All the pages, as one job on the default printer. Only once.
  void Print(Desktop& desktop, std::string_view title);

 private:
  double pixelsPerUnit_;
  std::unique_ptr<PrintDocument> document_;
  double paperWidth_;  // in points
  double paperLength_;
  std::vector<PreviewRow> page_;  // in pixels, as a print document takes them
};

}  // namespace norvex
