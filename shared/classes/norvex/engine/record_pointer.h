#pragma once

#include <optional>

#include "platform/language/runtime.h"

namespace norvex {

// The record pointer of the table that a report runs over: the one that is selected when the run starts.
class RecordPointer {
 public:
  explicit RecordPointer(Runtime& runtime);

  // Throws when report code has closed the table.
  WorkArea& Area() const;

  void MarkPrinted() { lastPrinted_ = Area().Remember(); }
  void GoToLastPrinted() const;

  // Runs `place` on the last printed record. The loop has already looked ahead by then, but footers must
  // still show that record.
  template <typename Place>
  void OnLastPrinted(Place place) const {
    const WorkArea::Position current = Area().Remember();
    GoToLastPrinted();
    place();
    Area().Restore(current);
  }

 private:
  Runtime& runtime_;
  int area_;
  std::optional<WorkArea::Position> lastPrinted_;
};

}  // namespace norvex
