#pragma once

#include <vector>

#include "shared/classes/norvex/engine/print_rules.h"
#include "shared/classes/norvex/engine/spanning_shapes.h"

namespace norvex {

// One output of a band's objects. It comes in several parts when some of them are carried to further pages or
// columns; the caller makes the breaks between the parts.
class BandOutput {
 public:
  BandOutput(Layout& layout, ObjectPlacer& objects, SpanningShapes& spanning, AnyBand& band)
      : layout_(layout), objects_(objects), spanning_(spanning), band_(band) {}

  // The first part, but for the objects that are tied to the band's bottom.
  void PlaceItems(ChangedGroups groups);
  // Before a break: draws the stretching shapes down to the end of this part.
  void EndPart();
  // After it: the next part.
  void PlaceOverItems();
  // At the end of the last part.
  void PlaceBottomItems();

  // How far the current part reaches below its top.
  double Extent() const { return extent_; }

 private:
  template <typename Place>
  void ForEachBottomItem(Place place);
  void PlaceStretched(AnyObject& shape, double bottom);

  Layout& layout_;
  ObjectPlacer& objects_;
  SpanningShapes& spanning_;
  AnyBand& band_;
  std::vector<AnyObject*> bottomItems_;
  double extent_ = 0;
  bool isFirstPart_ = true;
};

}  // namespace norvex
