#include "shared/classes/norvex/engine/record_pointer.h"

#include <algorithm>
#include <limits>

#include "platform/text/error.h"

namespace norvex {
namespace {

std::vector<int> Numbers(const std::vector<const WorkArea*>& areas) {
  std::vector<int> numbers(areas.size());
  std::ranges::transform(areas, numbers.begin(), &WorkArea::Number);
  return numbers;
}

bool IsAt(const WorkArea& area, const WorkArea::Position::Entry& entry) {
  if (area.Eof() != entry.eof || area.Bof() != entry.bof) return false;
  return entry.eof || area.RecNo() == entry.record;
}

}  // namespace

RecordPointer::RecordPointer(Runtime& runtime)
    : runtime_(runtime), area_(runtime.Session().SelectedNumber()) {
  const WorkArea::Road road = Area().RoadOfSkip();
  stepped_ = Numbers(road.stepped);
  road_ = stepped_;
  std::ranges::copy(Numbers(road.connecting), std::back_inserter(road_));
  stepLimit_ = firstLimit_ = RowLimit();
}

WorkArea& RecordPointer::Area() const {
  WorkArea* area = runtime_.Session().Find(area_);
  if (!area) throw Error("the report's table was closed while the report ran");
  return *area;
}

void RecordPointer::Settle() {
  here_ = Area().Remember();
}

void RecordPointer::Skip() {
  if (++steps_ > stepLimit_) ExtendOrFail();
  Area().Skip(1);
  Settle();
}

// Rows that report code appends while the loop runs print in their place, however fast they come. Two kinds
// of code never let the report end: code that keeps the loop from moving on, which appends nothing meanwhile,
// and code that appends rows for ever, which in time makes the loop step over more appended rows than any
// report that ends.
void RecordPointer::ExtendOrFail() {
  const int64_t limit = RowLimit();
  const int64_t overAppended = steps_ - firstLimit_;
  if (limit <= stepLimit_ || overAppended > std::max(firstLimit_, runtime_.appendedRowLimit)) FailAsEndless();
  stepLimit_ = limit;
}

void RecordPointer::MoveTo(const WorkArea::Position& position) {
  Area().Restore(position);
  Settle();
}

void RecordPointer::PutBack(const ReportExpression* mover) {
  if (!HasMoved()) return;
  Area().Restore(here_);
  if (mover) lastMover_ = mover->Name();
}

void RecordPointer::GoToLastPrinted() {
  if (lastPrinted_) MoveTo(*lastPrinted_);
}

bool RecordPointer::HasMoved() const {
  const DataSession& session = runtime_.Session();
  return std::ranges::any_of(here_.entries, [&](const WorkArea::Position::Entry& entry) {
    const WorkArea* area = session.Find(entry.area);
    return area && !IsAt(*area, entry) && std::ranges::find(road_, entry.area) != road_.end();
  });
}

void RecordPointer::FailAsEndless() const {
  if (lastMover_.empty()) {
    throw Error("the report does not come to an end: its code keeps changing {} or its order",
                Area().Alias());
  }
  throw Error("{} moves the records of {}, and the report does not come to an end", lastMover_,
              Area().Alias());
}

// The most rows that the road can have: a row for each combination of the stepped records, and one at the
// end of each.
int64_t RecordPointer::RowLimit() const {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  int64_t limit = 1;
  for (const int number : stepped_) {
    const WorkArea* area = runtime_.Session().Find(number);
    const int64_t rows = area ? area->GetTable().RecordCount() + 1 : 1;
    limit = limit > kMost / rows ? kMost : limit * rows;
  }
  return limit;
}

}  // namespace norvex
