/*
 * Places a band's objects one by one and tracks in extent_ how far the current part reaches.
 * Objects tied to the band's bottom wait in bottomItems_, because their place depends on the final
 * extent. While the band's aOverItems holds objects, the caller alternates EndPart and
 * PlaceOverItems, and PlaceBottomItems then uses the last part's extent.
 */
#include "shared/classes/norvex/engine/band_output.h"

#include <algorithm>

#include "platform/text/finally.h"
#include "shared/classes/norvex/engine/band_arrangement.h"

namespace norvex {
namespace {

using Mode = ObjectPlacer::Mode;

// A frame that takes its size from the page does not follow its band.
bool IsTiedToBottom(const AnyObject& object) {
  if (object.SpansFromTitle() || object.nMltBandObjType == cnFROM_PAGE_HEADER_BAND_TO_ANY_BAND_RSZ)
    return false;
  return object.nFloat == FloatMode::kBottom || object.StretchesWithBand();
}

}  // namespace

void BandOutput::PlaceItems(ChangedGroups groups) {
  const double removed = ResetRemoveObjects(band_, groups, layout_.evaluator);
  extent_ = std::max(band_.nHeight - (layout_.model.page.FillsRows() ? 0 : removed), 0.0);
  for (const auto& object : band_.aItems) {
    if (object->lDontPrint || object->lRemoved) continue;
    if (IsTiedToBottom(*object)) {
      bottomItems_.push_back(object.get());
    } else if (object->SpansBands()) {
      spanning_.PlaceWithBand(*object, band_);
    } else if (!objects_.InsertObject(*object, band_, Mode::kFlowing)) {
      double bottom = object->PlacedTop() + object->nStretchedHeight;
      // The space below an object that grew moves down with it.
      if (band_.aOverItems.empty() && object->nStretchedHeight > object->nHeight) {
        // With a placed top of 10, a height grown from 20 to 50, nBottomDelta 30 and
        // nSurBottomDelta 0, the bottom becomes 60 + 30 - 20 = 70.
        bottom += object->nBottomDelta - object->nHeight - object->nSurBottomDelta;
      } else if (const double depth = object->DepthBelowBand(); depth > 0) {
        bottom -= depth + object->nStretchedHeight;
      }
      extent_ = std::max(extent_, bottom);
    }
  }
}

void BandOutput::EndPart() {
  ForEachBottomItem([&](AnyObject& object) {
    if (object.StretchesWithBand()) PlaceStretched(object, extent_);
  });
  // From here on PlaceStretched starts shapes at nMoveDelta instead of their designed top, and
  // without a push.
  isFirstPart_ = false;
}

void BandOutput::PlaceOverItems() {
  // Emptying the band's list first lets it collect only what must be carried yet again, which is
  // what the caller's loop tests.
  ObjectList carried = std::exchange(band_.aOverItems, {});
  ProcessOverObjects(carried);
  extent_ = 0;
  for (const auto& object : carried) {
    if (objects_.InsertObject(*object, band_, Mode::kCarried) || object->SpansBands()) continue;
    const double height = object->nStretchedHeight;
    double bottom = object->PlacedTop() + height;
    if (band_.aOverItems.empty() && height != object->nOriginalHeight) {
      // Taking the smaller height keeps a short remainder from losing room: with nBottomDelta 30
      // and an original height of 20, a rest of 5 placed at 0 gives 30, and one of 50 gives 60.
      bottom += object->nBottomDelta - std::min(object->nOriginalHeight, height);
    } else if (const double depth = object->DepthBelowBand(); depth > 0) {
      bottom -= depth + height;
    }
    extent_ = std::max(extent_, bottom);
  }
}

// Each keeps the distance to the band's bottom that it was designed with.
void BandOutput::PlaceBottomItems() {
  ForEachBottomItem([&](AnyObject& object) {
    if (object.StretchesWithBand()) {
      // In a band designed 100 high, a shape ending at 90 ends at 140 when the extent is 150.
      PlaceStretched(object, extent_ - (band_.nHeight - object.Bottom()));
    } else {
      const auto atBottom = Temporarily(object.nVPosition, extent_ - object.nBottomDelta + object.nMoveDelta);
      objects_.InsertObject(object, band_, Mode::kFixed);
    }
  });
  // The caller may run EndPart again after this, and a shape still listed would be drawn twice.
  bottomItems_.clear();
}

template <typename Place>
void BandOutput::ForEachBottomItem(Place place) {
  const auto comesLast = [&](const AnyObject* object) {
    return layout_.rules.stretchingBoxesLast && object->lStretch && object->nObjectType == cnREPOBJ_BOX;
  };
  for (AnyObject* object : bottomItems_) {
    if (!comesLast(object)) place(*object);
  }
  // Stretching boxes go in reverse: box A, text B, box C are placed as B, C, A.
  std::for_each(bottomItems_.rbegin(), bottomItems_.rend(), [&](AnyObject* object) {
    if (comesLast(object)) place(*object);
  });
}

void BandOutput::PlaceStretched(AnyObject& shape, double bottom) {
  shape.nSurDelta = isFirstPart_ ? PushDown(shape) : 0;
  const auto top = Temporarily(shape.nVPosition, isFirstPart_ ? shape.nVPosition : shape.nMoveDelta);
  shape.nStretchedHeight = std::max(bottom - shape.PlacedTop(), 0.0);
  objects_.InsertObject(shape, band_, Mode::kFixed);
}

}  // namespace norvex
