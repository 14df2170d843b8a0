#include "shared/classes/norvex/engine/band_arrangement.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "shared/classes/norvex/engine/units.h"

namespace norvex {
namespace {

// An object whose bottom meets another's top lies above it, as the designer's grid snaps them; two flat ones
// on one line lie beside each other.
bool LiesAbove(const AnyObject& above, const AnyObject& object) {
  return !Exceeds(above.Bottom(), object.nVPosition) && Exceeds(object.Bottom(), above.nVPosition);
}

bool Surrounds(const AnyObject& above, const AnyObject& object) {
  if (above.nFloat == FloatMode::kBottom || above.StretchesWithBand()) return false;
  if (!LiesAbove(above, object)) return false;
  const auto startsWithin = [](const AnyObject& a, const AnyObject& b) {
    return !Exceeds(b.nHPosition, a.nHPosition) && Exceeds(b.nHPosition + b.nWidth, a.nHPosition);
  };
  return startsWithin(above, object) || startsWithin(object, above);
}

// The place right after the last of the object's surrounders, once all of them are in the list, and after
// the objects there that come before it in the design: the list is also the order of drawing, and designers
// stack boxes and labels below a growing text in the order they want them drawn.
std::optional<size_t> PlaceAfterSurrounders(const AnyObject& object, const ObjectList& list,
                                            const std::unordered_map<const AnyObject*, size_t>& designed) {
  std::unordered_set<const AnyObject*> missing(object.aSurrounders.begin(), object.aSurrounders.end());
  for (size_t i = 0; i < list.size(); ++i) {
    if (!missing.erase(list[i].get()) || !missing.empty()) continue;
    size_t place = i + 1;
    while (place < list.size() && designed.at(list[place].get()) < designed.at(&object)) ++place;
    return place;
  }
  return std::nullopt;
}

bool Touches(const AnyObject& a, const AnyObject& b) {
  return !Exceeds(a.nVPosition, b.Bottom()) && !Exceeds(b.nVPosition, a.Bottom());
}

// Of the objects on one line the first carries the line's height, less what an earlier line already carries.
// Nothing when an object that must stay touches the line.
std::optional<double> GatherLine(AnyObject& object, const ObjectList& objects) {
  double low = object.nVPosition;
  double high = object.Bottom();
  double overlap = 0;
  for (const auto& other : objects) {
    if (other.get() == &object || !Touches(*other, object)) continue;
    if (!other->lRemoveLineIfBlank) {
      object.aBlankObjects.clear();
      return std::nullopt;
    }
    object.aBlankObjects.push_back(other.get());
    if (other->lDontCalculate) {
      overlap += other->Bottom() - object.nVPosition;
    } else {
      low = std::min(low, other->nVPosition);
      high = std::max(high, other->Bottom());
    }
    if (!object.lDontCalculate) other->lDontCalculate = true;
  }
  return object.lDontCalculate ? 0 : high - low - overlap;
}

void ShiftDown(AnyObject& object, double distance) {
  object.nVPosition += distance;
  object.nOveredVPositionDelta = distance;
}

}  // namespace

void ProcessFieldObjects(ObjectList& objects) {
  const auto fields = std::stable_partition(objects.begin(), objects.end(),
                                            [](const auto& o) { return o->nObjectType != cnREPOBJ_FIELD; });
  std::stable_sort(fields, objects.end(),
                   [](const auto& a, const auto& b) { return a->nHPosition < b->nHPosition; });
}

void ProcessFloatObjects(ObjectList& objects) {
  for (const auto& object : objects) {
    if (object->nFloat != FloatMode::kFloat) continue;
    for (const auto& above : objects) {
      if (Surrounds(*above, *object)) object->aSurrounders.push_back(above.get());
    }
  }
  std::unordered_map<const AnyObject*, size_t> designed;
  for (const auto& object : objects) designed.emplace(object.get(), designed.size());
  ObjectList waiting = std::exchange(objects, {});
  for (auto& object : waiting) {
    if (object->aSurrounders.empty()) objects.push_back(std::move(object));
  }
  // A surrounder lies above what it surrounds, so every pass places at least the topmost of those that wait.
  for (std::erase(waiting, nullptr); !waiting.empty(); std::erase(waiting, nullptr)) {
    for (auto& object : waiting) {
      if (const auto place = PlaceAfterSurrounders(*object, objects, designed)) {
        objects.insert(objects.begin() + static_cast<ptrdiff_t>(*place), std::move(object));
      }
    }
  }
}

void ProcessRemoveObjects(ObjectList& objects) {
  for (const auto& object : objects) {
    const auto height = object->lRemoveLineIfBlank ? GatherLine(*object, objects) : std::nullopt;
    if (!height) continue;
    object->lCanBeRemoved = true;
    object->nReMoveDelta = *height;
    for (const auto& other : objects) {
      if (Exceeds(other->nVPosition, object->Bottom())) object->aRemoveObjects.push_back(other.get());
      if (!Exceeds(other->Bottom(), object->nVPosition)) object->aUpRemoveObjects.push_back(other.get());
    }
  }
}

void ProcessOverObjects(ObjectList& objects) {
  ProcessFloatObjects(objects);
  double widestGap = 0;
  for (const auto& object : objects) widestGap = std::max(widestGap, object->nOveredSurDelta);
  for (const auto& object : objects) {
    const double gap = std::exchange(object->nOveredSurDelta, 0);
    ShiftDown(*object, gap > 0 ? widestGap - gap : 0);
  }
  for (const auto& object : objects) {
    double shift = 0;
    for (const AnyObject* above : object->aSurrounders) {
      if (above->Bottom() > object->nVPosition) shift = std::max(shift, above->nOveredVPositionDelta);
    }
    if (shift > 0) ShiftDown(*object, shift);
  }
}

double PushDown(const AnyObject& object) {
  double push = 0;
  double lowest = 0;
  for (const AnyObject* above : object.aSurrounders) {
    const double growth = above->nNewHeight - above->nHeight;
    const double aboveMoves = growth + above->nSurDelta + above->nOveredSurDelta;
    if (above->lRemoved || aboveMoves <= 0) continue;
    if (const double bottom = above->Bottom() + growth + above->nSurDelta; bottom > lowest) {
      lowest = bottom + above->nOveredSurDelta;
      push = aboveMoves;
    }
  }
  return push;
}

}  // namespace norvex
