/*
 * Settles, at the start of a band's output, which of its objects print and how much height its
 * blank lines give back. A first pass resets the layout deltas and sets lDontPrint on each object;
 * a second reads those flags to find blank lines and passes their height on to the linked objects.
 * The first pass also updates the remembered field values, so a second call for the same output
 * would take new values for repeated ones.
 */
#include "shared/classes/norvex/engine/print_rules.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/field_text.h"

namespace norvex {
namespace {

class PrintRules {
 public:
  PrintRules(const AnyBand& band, ChangedGroups groups, Evaluator& evaluator)
      : band_(band), groups_(groups), evaluator_(evaluator) {}

  bool Prints(AnyObject& object) {
    // Worked out before cPrintWhen is looked at, because it may store a new field value. Inside
    // the && a false condition would skip that, and the next output would compare with an older
    // value.
    const bool isDue = IsDue(object);
    return evaluator_.Holds(object.cPrintWhen) && isDue;
  }

  bool IsLineBlank(const AnyObject& object) {
    const auto isBlank = [&](const AnyObject* other) { return IsBlankHere(*other); };
    return IsBlankHere(object) && std::ranges::all_of(object.aBlankObjects, isBlank);
  }

 private:
  // Only a field has a value that can repeat. Any other object with repeated values off prints by the rules
  // that bring repeated values back, and at every output when it has none of them.
  bool IsDue(AnyObject& object) {
    if (object.lPrintRepeats) return true;
    if (object.nObjectType == cnREPOBJ_FIELD) return HasNewValue(object) || PrintsRepeatedValue(object);
    const bool printsAgain = object.lPrintInFirstWholeBand || object.nPrintOnGroupChange != 0;
    return !printsAgain || PrintsRepeatedValue(object);
  }

  bool HasNewValue(AnyObject& object) {
    auto& field = static_cast<AnyField&>(object);
    Value value = ValueOf(field, evaluator_);
    if (IsSameValue(value, field.uRepeatedValue)) return false;
    field.uRepeatedValue = std::move(value);
    return true;
  }

  bool PrintsRepeatedValue(const AnyObject& object) const {
    return groups_.Include(object.nPrintOnGroupChange) ||
           (object.lPrintInFirstWholeBand && band_.lPrintInFirstWholeBand);
  }

  bool IsBlankHere(const AnyObject& object) {
    // Relies on the first pass having set the flag for the whole band, as the objects in
    // aBlankObjects may come later in aItems.
    if (object.lDontPrint) return true;
    if (object.nObjectType != cnREPOBJ_FIELD) return false;
    const auto& field = static_cast<const AnyField&>(object);
    if (field.IsTotal()) return false;
    const Value value = evaluator_.Evaluate(field.cExpression);
    return value.IsText() && IsBlank(value.AsText());
  }

  const AnyBand& band_;
  ChangedGroups groups_;
  Evaluator& evaluator_;
};

}  // namespace

double ResetRemoveObjects(AnyBand& band, ChangedGroups groups, Evaluator& evaluator) {
  PrintRules rules(band, groups, evaluator);
  for (const auto& object : band.aItems) {
    object->nSurDelta = object->nMoveDelta = object->nSurBottomDelta = object->nOveredSurDelta = 0;
    object->nNewHeight = object->nHeight;
    object->lDontPrint = !rules.Prints(*object);
  }
  // Cleared only after the last object was asked, since PrintsRepeatedValue() reads it for each of
  // them.
  band.lPrintInFirstWholeBand = false;

  double removed = 0;
  for (const auto& object : band.aItems) {
    object->lRemoved = object->lCanBeRemoved && rules.IsLineBlank(*object);
    if (!object->lRemoved || object->nReMoveDelta <= 0) continue;
    removed += object->nReMoveDelta;
    // Adds up: an object listed below two removed lines of 10 and 15 moves by 25.
    for (AnyObject* below : object->aRemoveObjects) below->nMoveDelta += object->nReMoveDelta;
    for (AnyObject* above : object->aUpRemoveObjects) above->nSurBottomDelta += object->nReMoveDelta;
  }
  return removed;
}

}  // namespace norvex
