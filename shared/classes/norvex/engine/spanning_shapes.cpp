/*
 * Draws a shape that reaches over several bands as one piece per page, by rewriting the height,
 * position and border of the model's own shape between pages. PlaceWithBand deals with shapes that
 * do not start in the title; the other public methods walk the model's list of spanning shapes and
 * hand each piece to the object placer through Place. nBorderSite is also the memory between
 * calls: it tells a page footer whether an earlier piece has been drawn. A title page therefore
 * has to be placed before the first page footer, and EndInSummary has to run before the footer
 * that draws the last piece.
 */
#include "shared/classes/norvex/engine/spanning_shapes.h"

#include <algorithm>
#include <utility>

namespace norvex {
namespace {

bool IsContinued(const AnyShape& shape) {
  return shape.nBorderSite == BorderSite::kNoTop || shape.nBorderSite == BorderSite::kSidesOnly;
}

void MoveToPageTop(AnyShape& shape) {
  shape.nVPosition = shape.nMoveDelta = 0;
}

// From now on the shape is the part of it that lies below the title.
void ContinueBelowTitle(AnyShape& shape) {
  shape.nBorderSite = BorderSite::kNoTop;
  // Needs nMoveDelta before MoveToPageTop clears it. A height of 500 with nMltBandObjApndHeight
  // 120 and nMoveDelta 30 leaves 350 for the later pages.
  shape.nHeight -= shape.nMltBandObjApndHeight + shape.nMoveDelta;
  MoveToPageTop(shape);
}

}  // namespace

template <typename Visit>
void SpanningShapes::ForEach(SpanKind kind, Visit visit) {
  for (const MultyBandObject& entry : model_.aMultyBandObject) {
    if (entry.shape->nMltBandObjType == kind) visit(*entry.shape);
  }
}

void SpanningShapes::PlaceWithBand(AnyObject& object, AnyBand& band) {
  if (object.SpansFromTitle()) return;
  if (object.nMltBandObjType == cnFROM_PAGE_HEADER_BAND_TO_ANY_BAND_RSZ) {
    // With a page of 1000, a band of 80 and a bar of 20 this is 900; a title of 200 leaves 700 on
    // page 1, where it takes up room as well.
    double height = page_.nPageHeight - band.nHeight - layout_.rules.BandBar();
    if (layout_.nPage == 1 && model_.oTitleBand) height -= model_.oTitleBand->nHeight;
    if (layout_.rules.drawsSpanningBoxesInPieces) height += page_.nPhysicalPaperTopMargin;
    object.nHeight = std::max(height + static_cast<AnyShape&>(object).nMltBandObjApndHeight, 0.0);
  }
  object.nStretchedHeight = object.nHeight;
  objects_.InsertObject(object, band, ObjectPlacer::Mode::kFlowing);
}

void SpanningShapes::PlaceOnTitlePage() {
  AnyBand& title = *model_.oTitleBand;
  ForEach(cnFROM_TITLE_BAND_TO_ANY_BAND, [&](AnyShape& shape) {
    shape.nBorderSite = BorderSite::kTitlePage;
    // The page-long height is only lent for this piece. The full height comes back afterwards,
    // because ContinueBelowTitle subtracts the title's part from it at the first page footer.
    const double height = std::exchange(shape.nHeight, HeightToPageEnd(shape) - layout_.rules.BandBar());
    Place(shape, title);
    shape.nHeight = height;
  });
  ForEach(cnFROM_TITLE_BAND_TO_ANY_BAND_RSZ, [&](AnyShape& shape) {
    shape.nHeight = HeightToPageEnd(shape);
    Place(shape, title);
    ContinueOverFullPage(shape);
  });
}

void SpanningShapes::PlaceWithPageFooter(bool isLastPage) {
  AnyBand& footer = *model_.oPageFooterBand;
  ForEach(cnFROM_TITLE_BAND_TO_ANY_BAND, [&](AnyShape& shape) {
    if (shape.nBorderSite == BorderSite::kTitlePage) ContinueBelowTitle(shape);
    Place(shape, footer);
    // Only a shape just drawn from its real top is cut down here; the border set by the cut keeps
    // later footers from subtracting the title's part again.
    if (!IsContinued(shape)) ContinueBelowTitle(shape);
  });
  ForEach(cnFROM_TITLE_BAND_TO_ANY_BAND_RSZ, [&](AnyShape& shape) {
    const bool isWhole = isLastPage && layout_.nPage == 1;
    // Decided before nBorderSite is changed below, since IsContinued reads that field. A whole
    // shape keeps the height it already has.
    const bool isFirstPiece = !isWhole && !IsContinued(shape);
    if (isFirstPiece) shape.nHeight = HeightToPageEnd(shape);
    if (layout_.rules.drawsSpanningBoxesInPieces && layout_.nPage == 1) {
      shape.nBorderSite = isWhole ? BorderSite::kAll : BorderSite::kNoBottom;
    }
    Place(shape, footer);
    if (isFirstPiece) ContinueOverFullPage(shape);
  });
}

void SpanningShapes::EndInSummary() {
  AnyBand& summary = *model_.oSummaryBand;
  ForEach(cnFROM_TITLE_BAND_TO_ANY_BAND_RSZ, [&](AnyShape& shape) {
    // If the summary starts a new page, only the part inside it is left to draw, and that is
    // placed at once. Otherwise the part above it is added and the next page footer places the
    // piece.
    shape.nHeight = shape.nMltBandObjSuffixHeight + (summary.lStartOnNewPage ? 0 : LastPieceHeight());
    if (layout_.nPage > 1) MoveToPageTop(shape);
    if (layout_.rules.drawsSpanningBoxesInPieces) shape.nBorderSite = BorderSite::kNoTop;
    if (summary.lStartOnNewPage) Place(shape, summary);
  });
}

void SpanningShapes::Place(AnyShape& shape, AnyBand& band) {
  // Runs for shapes that are not printed too, so their heights stay valid for the next page.
  shape.nStretchedHeight = shape.nHeight = std::max(shape.nHeight, 0.0);
  if (!shape.lDontPrint) objects_.InsertObject(shape, band, ObjectPlacer::Mode::kFixed);
}

double SpanningShapes::HeightToPageEnd(const AnyShape& shape) const {
  const double insideTitle = shape.nMltBandObjApndHeight - shape.nMltBandObjSuffixHeight;
  // For a page of 1000, a footer of 50, a title of 200 and 100 inside the title: 1050 - 200 + 100
  // = 950, plus any nMoveDelta.
  return FullHeight() - model_.oTitleBand->nHeight + insideTitle + shape.nMoveDelta;
}

void SpanningShapes::ContinueOverFullPage(AnyShape& shape) const {
  shape.nBorderSite = layout_.rules.drawsSpanningBoxesInPieces ? BorderSite::kSidesOnly : BorderSite::kNoTop;
  shape.nHeight = FullHeight();
  MoveToPageTop(shape);
}

// From the top of the last page to the top of the summary band.
double SpanningShapes::LastPieceHeight() const {
  using enum LayoutRules::LastPiece;
  double height = layout_.nHeight - model_.oSummaryBand->nHeight;
  if (layout_.rules.lastPiece == kShorterUnlessWholePage && !page_.lWholePage)
    height -= page_.nPhysicalPaperTopMargin;
  if (layout_.rules.lastPiece == kLongerOnWholePage && page_.lWholePage)
    height += page_.nPhysicalPaperTopMargin;
  return height;
}

}  // namespace norvex
