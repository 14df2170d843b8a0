#include "shared/classes/norvex/engine/record_pointer.h"

#include "platform/text/error.h"

namespace norvex {

RecordPointer::RecordPointer(Runtime& runtime)
    : runtime_(runtime), area_(runtime.Session().SelectedNumber()) {}

WorkArea& RecordPointer::Area() const {
  WorkArea* area = runtime_.Session().Find(area_);
  if (!area) throw Error("the report's table was closed while the report ran");
  return *area;
}

void RecordPointer::GoToLastPrinted() const {
  if (lastPrinted_) Area().Restore(*lastPrinted_);
}

}  // namespace norvex
