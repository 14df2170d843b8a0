#pragma once

#include "shared/classes/norvex/engine/object_placer.h"

namespace norvex {

// The boxes and lines that start in the title or the page header and reach into later bands. Those of the
// title are drawn by every page footer, one piece on each page.
class SpanningShapes {
 public:
  SpanningShapes(Layout& layout, ObjectPlacer& objects)
      : layout_(layout), model_(layout.model), page_(layout.model.page), objects_(objects) {}

  // Places a spanning shape with the band that it starts in.
  void PlaceWithBand(AnyObject& object, AnyBand& band);

  void PlaceOnTitlePage();
  void PlaceWithPageFooter(bool isLastPage);
  // After the summary band: sizes the last piece of the shapes that end in it.
  void EndInSummary();

 private:
  template <typename Visit>
  void ForEach(SpanKind kind, Visit visit);
  void Place(AnyShape& shape, AnyBand& band);
  double FullHeight() const { return page_.nPageHeight + model_.oPageFooterBand->nHeight; }
  double HeightToPageEnd(const AnyShape& shape) const;
  void ContinueOverFullPage(AnyShape& shape) const;
  double LastPieceHeight() const;

  Layout& layout_;
  ReportModel& model_;
  const PageMetrics& page_;
  ObjectPlacer& objects_;
};

}  // namespace norvex
