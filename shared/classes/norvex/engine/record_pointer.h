#pragma once

#include <optional>
#include <vector>

#include "platform/language/runtime.h"
#include "shared/classes/norvex/engine/report_expression.h"

namespace norvex {

// The record pointer of the table that a report runs over: the one that is selected when the run starts.
//
// Where it stands belongs to the loop. An expression may move it (SEEK(), LOOKUP(), report code), but once
// the expression has its value the pointer is put back where the loop left it, together with the rows of the
// tables that the loop steps through one to many; so every record in scope prints once. Tables that merely
// follow a relation may move freely: the loop's next move takes them along again. Those on the way down to a
// one-to-many child are put back too, since the child's rows depend on where they stand.
class RecordPointer : public EvaluationGuard {
 public:
  explicit RecordPointer(Runtime& runtime);

  // Throws when report code has closed the table.
  WorkArea& Area() const;

  // The loop's own moves; from then on expressions are put back there.
  void Settle();  // where the loop has just moved Area() itself
  // Throws when the loop has taken more steps than the road has rows and report code keeps it from moving
  // on, or appends rows without end.
  void Skip();
  void MoveTo(const WorkArea::Position& position);

  // Puts the pointer back when something has moved it since the loop did. `mover` is kept to name it.
  void PutBack(const ReportExpression* mover = nullptr);
  void After(const ReportExpression& expression) override { PutBack(&expression); }

  // Where the loop stands.
  const WorkArea::Position& Here() const { return here_; }
  void MarkPrinted() { lastPrinted_ = here_; }
  void GoToLastPrinted();

  // Runs `place` on the last printed record. The loop has already looked ahead by then, but footers must
  // still show that record.
  template <typename Place>
  void OnLastPrinted(Place place) {
    const WorkArea::Position current = here_;
    GoToLastPrinted();
    place();
    MoveTo(current);
  }

 private:
  bool HasMoved() const;
  void ExtendOrFail();
  [[noreturn]] void FailAsEndless() const;
  int64_t RowLimit() const;

  Runtime& runtime_;
  int area_;
  std::vector<int> road_;     // the work areas that are put back
  std::vector<int> stepped_;  // those of them whose rows the loop steps through
  WorkArea::Position here_;
  std::optional<WorkArea::Position> lastPrinted_;
  std::string lastMover_;
  int64_t steps_ = 0;
  int64_t stepLimit_;
  int64_t firstLimit_;  // before report code appended any row
};

}  // namespace norvex
