// How the objects of one band depend on each other: which push which down, and which share a line.
#pragma once

#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// Puts the fields after the other objects, from left to right.
void ProcessFieldObjects(ObjectList& objects);

// Finds the surrounders of the floating objects, and moves each of those behind all that can push it. Apart
// from that the objects keep their order, which is also the order in which they are drawn.
void ProcessFloatObjects(ObjectList& objects);

// Groups the objects whose line is removed when it is blank.
void ProcessRemoveObjects(ObjectList& objects);

// Orders the carried objects, and keeps texts that were cut at different heights as far apart as they were.
void ProcessOverObjects(ObjectList& objects);

// How far the surrounders of a floating object push it down in the present output.
double PushDown(const AnyObject& object);

}  // namespace norvex
