#pragma once

#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// The groups that begin or end with an output of a band, by their numbers from 1. By default none.
struct ChangedGroups {
  int first = 1;
  int last = 0;

  bool Include(int group) const { return group >= first && group <= last; }
};

// Begins an output of the band: decides which objects print and which blank lines go, and moves what lies
// below those up. Returns the height that the band loses.
double ResetRemoveObjects(AnyBand& band, ChangedGroups groups, Evaluator& evaluator);

}  // namespace norvex
