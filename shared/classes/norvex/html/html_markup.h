// The markup of the HTML writer: the frame of the document, and one absolutely positioned element for each
// object.
#pragma once

#include <string>
#include <string_view>

#include "shared/classes/norvex/engine/page_metrics.h"
#include "shared/classes/norvex/engine/placed_object.h"

namespace norvex::html {

// Each of these is whole lines.
std::string StartPage(const PageMetrics& page);
std::string PageBreak(const PageMetrics& page);
std::string EndPage();

// What a report run and an export from the preview decide differently about an object's element.
struct Element {
  double top = 0;
  double left = 0;
  double width = 0;
  double height = 0;
  bool isFilled = false;  // a box
  BorderSite sides = BorderSite::kAll;
  std::string_view pictureFile;  // a path relative to the document
  // What the frame cuts off a picture on the right and at the bottom.
  double cutRight = 0;
  double cutBottom = 0;
};

// The size in points at which the page shows a text of the report's font size: that of whole pixels.
double TextSizeOf(int fontSize);

// Appends the element as one line.
void AppendElement(std::string& out, const PlacedObject& object, const Element& element);

}  // namespace norvex::html
