// The record pointer and the filter. Orders and relations have files of their own.
#include "platform/table/work_area.h"

#include <algorithm>

#include "platform/table/data_session.h"
#include "platform/table/tag.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"

namespace norvex {

WorkArea::Busy::Busy(WorkArea& area) : area_(area) {
  // A Busy whose constructor throws never runs its destructor, so the flag stays set for the
  // operation that already holds it.
  if (area.busy_) {
    throw Error("{} cannot be moved or changed by its own filter, index or relation", area.alias_);
  }
  area.busy_ = true;
}

WorkArea::WorkArea(DataSession& session, int number, std::string alias, std::shared_ptr<Table> table)
    : session_(session), number_(number), alias_(std::move(alias)), table_(std::move(table)) {}

WorkArea::~WorkArea() = default;

Value WorkArea::Evaluate(const Formula& formula, std::string_view role) {
  const SelectedArea selected(session_, number_);
  try {
    return formula.evaluate();
  } catch (const Error& error) {
    throw Error("{} \"{}\" of {}: {}", role, formula.source, alias_, error.what());
  }
}

// Without relations, swapping record_ is enough. With them the children must stand on their own
// matches for that record, so the whole tree is moved and then put back.
Value WorkArea::EvaluateAt(RecordNumber record, const Formula& formula, std::string_view role) {
  if (relations_.empty()) {
    const auto there = Temporarily(record_, record);
    return Evaluate(formula, role);
  }
  // The formula may read the fields of related tables.
  const Finally back([this, position = Remember()] { Restore(position); });
  Land(record);
  return Evaluate(formula, role);
}

// Sets record_ before the children follow, because Matches() evaluates their keys on it; at kEof
// they go to end of file too. It clears bof_, so callers that want it true set it afterwards, and
// it leaves found_ to them.
void WorkArea::Land(RecordNumber record) {
  record_ = record;
  rowsPastEnd_ = 0;
  bof_ = false;
  for (const Relation& relation : relations_) Follow(relation);
}

// The pointer may have moved even when the answer is no.
bool WorkArea::LandIfVisible(RecordNumber record) {
  // Tested before landing, so that a hidden deleted record costs no move of the children. The
  // filter has to wait until after Land(), since it may read their fields.
  if (session_.settings.deleted && table_->IsDeleted(record)) return false;
  Land(record);
  if (!filter_) return true;
  const Value passes = Evaluate(*filter_, "filter");
  // A null result hides the record like false does; only other types are an error.
  if (!passes.IsLogical() && !passes.IsNull()) {
    throw Error("filter \"{}\" of {}: {} is no condition", filter_->source, alias_,
                Describe(passes.GetType()));
  }
  return passes.IsTrue();
}

// Walks {3, 6} as 3, 4, 5 forward and as 5, 4, 3 backward. When nothing is visible the pointer is
// left on the last record tried, so the caller must land somewhere or restore.
bool WorkArea::LandOnFirstVisible(RankRange ranks, Direction direction) {
  for (int64_t rank = direction == kForward ? ranks.begin : ranks.end - 1;
       rank >= ranks.begin && rank < ranks.end; rank += direction) {
    // Lets RanksOfCurrentRecord() find the place again without searching the order.
    rankHint_ = rank;
    if (LandIfVisible(RecordAt(rank))) return true;
  }
  return false;
}

// On the record with which a walk in that direction begins.
void WorkArea::LandAtEnd(Direction direction) {
  if (LandOnFirstVisible(AllRanks(), direction)) return;
  // With no visible record at all, both Eof() and Bof() are true.
  Land(kEof);
  bof_ = true;
}

bool WorkArea::LandOnMatch(RankRange matches) {
  found_ = LandOnFirstVisible(matches, kForward);
  if (!found_) Land(kEof);
  return found_;
}

// Cuts the range down to what lies beyond the current record. Within {10, 14} and standing on rank
// 11, forward tries {12, 14} and backward {10, 11}.
bool WorkArea::StepRecord(RankRange within, Direction direction) {
  const RankRange here = RanksOfCurrentRecord();
  if (direction == kForward) {
    within.begin = std::max(within.begin, here.end);
  } else {
    within.end = std::min(within.end, here.begin);
  }
  return LandOnFirstVisible(within, direction);
}

// False when it has run into an end of the file.
bool WorkArea::Step(Direction direction) {
  if (StepRow(direction)) return true;
  if (StepRecord(AllRanks(), direction)) {
    // Landing puts the children on their first match, but going backward must enter a record by
    // its last row.
    if (direction == kBackward) GoToLastRow();
    return true;
  }
  if (direction == kForward) {
    Land(kEof);
  } else {
    // The failed walk may have left the pointer on a hidden record, so it returns to the first
    // visible one.
    LandAtEnd(kForward);
    bof_ = true;
  }
  return false;
}

void WorkArea::Skip(int64_t count) {
  // Leaves everything as it was, bof_ and found_ included.
  if (count == 0 || (count > 0 && Eof())) return;
  const Busy busy(*this);
  const Direction direction = count > 0 ? kForward : kBackward;
  bof_ = found_ = false;
  while (count != 0 && Step(direction)) count -= direction;
}

void WorkArea::GoTop() {
  const Busy busy(*this);
  found_ = false;
  LandAtEnd(kForward);
}

void WorkArea::GoBottom() {
  const Busy busy(*this);
  found_ = false;
  LandAtEnd(kBackward);
  GoToLastRow();
}

void WorkArea::GoEof() {
  const Busy busy(*this);
  LandOnMatch({});
}

void WorkArea::GoTo(RecordNumber record) {
  const Busy busy(*this);
  // Checked before anything changes, so a failed call leaves the pointer and found_ alone.
  if (!table_->Holds(record)) throw Error("record {} of {} is out of range", record, alias_);
  found_ = false;
  Land(record);
}

// Lists this area first and then its children, depth first.
WorkArea::Position WorkArea::Remember() const {
  Position position{{{number_, RecNo(), Eof(), bof_, rowsPastEnd_}}};
  for (const Relation& relation : relations_) {
    std::ranges::copy(relation.child->Remember().entries, std::back_inserter(position.entries));
  }
  return position;
}

// Sets the fields directly, because Land() would send one-to-many children back to their first
// match. An area that is no longer found is passed over, and a record that no longer exists
// becomes end of file.
void WorkArea::Restore(const Position& position) {
  for (const Position::Entry& entry : position.entries) {
    WorkArea* area = session_.Find(entry.area);
    if (!area) continue;
    area->record_ = entry.eof || !area->table_->Holds(entry.record) ? kEof : entry.record;
    area->bof_ = entry.bof;
    area->rowsPastEnd_ = entry.rowsPastEnd;
    if (area != this) area->found_ = !area->Eof();
  }
}

// Does not move the pointer, even if the new filter hides the current record.
void WorkArea::SetFilter(std::optional<Formula> filter) {
  const Busy busy(*this);
  filter_ = std::move(filter);
}

std::string WorkArea::Filter() const {
  return filter_ ? filter_->source : "";
}

Cursor& WorkArea::ChangeableTable() const {
  Cursor* cursor = AsCursor();
  if (!cursor) throw Error("{}: only a cursor can be changed, never a table file", table_->Path());
  return *cursor;
}

void WorkArea::AppendBlank() {
  Append({});
}

void WorkArea::Append(std::span<const Value> fields) {
  const Busy busy(*this);
  // Reindex() updates the tags for record_, so the new record must be current by then.
  Land(ChangeableTable().Append(fields));
  Reindex();
}

void WorkArea::Replace(size_t column, const Value& value) {
  const Busy busy(*this);
  Cursor& cursor = ChangeableTable();
  if (Eof()) return;
  cursor.Replace(record_, column, value);
  // The changed column may be part of a relation's key, so the children have to follow again.
  Land(record_);
  Reindex();
}

}  // namespace norvex
