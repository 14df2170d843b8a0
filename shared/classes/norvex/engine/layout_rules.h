#pragma once

#include <optional>

#include "shared/classes/norvex/engine/units.h"

namespace norvex {

// How an office application's pens and boxes differ from the designer's, in points.
struct OfficeCorrections {
  double step;  // labels move left by this; boxes by a share of their pen
  double line;  // pens become this fraction thinner
};

// All that makes one writer lay a report out differently from another. The defaults are the PDF writer's. The
// page-count pass runs by the same value, so nothing else may decide where a page ends.
struct LayoutRules {
  double unitsPerInch = cnPOINTS_PER_INCH;

  // Reading the report.
  bool dataOnly = false;  // objects have no geometry or look, and pages have no summary frame or plain header
  double labelExtraWidth = 0;
  std::optional<OfficeCorrections> officeCorrections;
  bool keepsHairlines = false;           // a line's pen size of 0 does not become 1
  bool fieldsLastFromLeft = false;       // a band's fields come after its other objects, from left to right
  bool footersAddPrinterOffset = false;  // each footer takes the printer's top offset off the usable height

  // Placing bands.
  enum class PageTop { kTopMargin, kLessPrinterOffset, kLessPrinterOffsetButNotNegative };
  PageTop pageTop = PageTop::kTopMargin;
  bool fitTestAddsPrinterOffset = false;  // for every report, not only for one that prints on the whole page
  bool footersAddTopMargin = true;        // the footers start that far below the usable height
  bool stretchingBoxesLast = false;  // after the other objects tied to the band's bottom, the last one first
  bool overflowTakesNextColumn = false;  // also when the columns are filled from left to right
  // The pieces of a box from the title lack the sides where they are cut, and a box from the page header to
  // the page footer is longer by the printer's top offset.
  bool drawsSpanningBoxesInPieces = false;

  // What the printer's top offset does to the last piece of a box that runs from the title to the summary.
  enum class LastPiece { kShorterUnlessWholePage, kUnchanged, kLongerOnWholePage };
  LastPiece lastPiece = LastPiece::kShorterUnlessWholePage;

  // Placing objects.
  bool laysOutBeyondRightEdge = false;  // an object right of the page is not drawn, yet stretches its band
  bool drawsMissingPictures = false;
  bool tabsBecomeBlanks = false;
  bool trimsWrappedLines = true;
  bool wideNumbersGrowLeft = false;

  constexpr double UnitsPerReportUnit() const { return unitsPerInch / cnREPORT_UNITS; }
  constexpr double UnitsPerPixel() const { return unitsPerInch / cnPIXELS_PER_INCH; }
  constexpr double BandBar() const { return cnBAND_HEIGHT * UnitsPerReportUnit(); }
};

}  // namespace norvex
