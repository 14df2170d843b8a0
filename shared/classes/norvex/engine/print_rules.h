#pragma once

#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// For which group a band is output.
struct GroupEvent {
  int number = 0;  // from 1; 0 for none
  bool isNew = false;
};

// Begins an output of the band: decides which objects print and which blank lines go, and moves what lies
// below those up. Returns the height that the band loses.
double ResetRemoveObjects(AnyBand& band, GroupEvent group, Evaluator& evaluator);

}  // namespace norvex
