#include <algorithm>

#include "platform/table/tag.h"
#include "platform/text/error.h"

namespace norvex {

void WorkArea::AddRelation(Formula key, WorkArea& child) {
  if (child.Reaches(*this))
    throw Error("a relation from {} into {} would form a circle", alias_, child.alias_);
  const Busy busy(*this);
  std::erase_if(relations_, [&](const Relation& old) { return old.child == &child; });
  relations_.push_back({std::move(key), &child});
  try {
    Follow(relations_.back());
  } catch (const Error&) {
    relations_.pop_back();
    throw;
  }
}

void WorkArea::RemoveRelation(WorkArea& child) {
  const Busy busy(*this);
  std::erase_if(relations_, [&](const Relation& relation) { return relation.child == &child; });
}

void WorkArea::ClearRelations() {
  SetOneToMany({});
  relations_.clear();
}

void WorkArea::SetOneToMany(const std::vector<WorkArea*>& children) {
  const Busy busy(*this);
  for (const WorkArea* child : children) {
    if (child == this || !Reaches(*child))
      throw Error("there is no relation from {} into {}", alias_, child->alias_);
  }
  for (Relation* relation : RelationsBelow()) {
    if (std::ranges::count(children, relation->child) != 0) {
      relation->skippedBy = this;
    } else if (relation->skippedBy == this) {
      relation->skippedBy = nullptr;
    }
  }
}

std::vector<WorkArea*> WorkArea::OneToMany() const {
  std::vector<WorkArea*> children;
  for (const Relation* relation : const_cast<WorkArea*>(this)->RelationsBelow()) {
    if (relation->skippedBy == this) children.push_back(relation->child);
  }
  return children;
}

WorkArea::Road WorkArea::RoadOfSkip() const {
  Road road{{this}, {}};
  AddRoadBelow(road);
  return road;
}

// True when a one-to-many child lies below. A child that only follows, with nothing stepped below it, is
// taken along by every move and has no place on the road.
bool WorkArea::AddRoadBelow(Road& road) const {
  bool leadsToRows = false;
  for (const Relation& relation : relations_) {
    const bool isStepped = relation.skippedBy != nullptr;
    const bool below = relation.child->AddRoadBelow(road);
    auto& kind = isStepped ? road.stepped : road.connecting;
    if ((isStepped || below) && std::ranges::count(kind, relation.child) == 0) {
      kind.push_back(relation.child);
    }
    leadsToRows = leadsToRows || isStepped || below;
  }
  return leadsToRows;
}

bool WorkArea::Reaches(const WorkArea& other) const {
  return this == &other || std::ranges::any_of(relations_, [&](const Relation& relation) {
           return relation.child->Reaches(other);
         });
}

std::vector<WorkArea::Relation*> WorkArea::RelationsBelow() {
  std::vector<Relation*> all;
  for (Relation& relation : relations_) {
    all.push_back(&relation);
    std::ranges::copy(relation.child->RelationsBelow(), std::back_inserter(all));
  }
  return all;
}

RankRange WorkArea::Matches(const Relation& relation) {
  return Eof() ? RankRange{} : relation.child->RanksOfKey(Evaluate(relation.key, "relation"));
}

void WorkArea::Follow(const Relation& relation) {
  const Busy busy(*relation.child);
  relation.child->LandOnMatch(Matches(relation));
}

// A branch is a one-to-many relation that is reached through plain relations only.
void WorkArea::ForEachBranch(const std::function<void(WorkArea&, const Relation&)>& visit) {
  for (const Relation& relation : relations_) {
    if (relation.skippedBy) {
      visit(*this, relation);
    } else if (!relation.child->relations_.empty()) {
      const Busy busy(*relation.child);
      relation.child->ForEachBranch(visit);
    }
  }
}

// False, with nothing moved, when the child has no further row for the current record.
bool WorkArea::StepChild(const Relation& relation, Direction direction) {
  WorkArea& child = *relation.child;
  const Busy busy(child);
  if (child.Eof()) return false;
  if (child.StepRow(direction)) return true;
  const Position before = child.filter_ ? child.Remember() : Position{};
  if (!child.StepRecord(Matches(relation), direction)) {
    child.Restore(before);
    return false;
  }
  if (direction == kBackward) child.GoToLastRow();
  return true;
}

// False, with nothing moved, when the current record has no further row.
bool WorkArea::StepRow(Direction direction) {
  if (relations_.empty()) return false;
  bool moved = false;
  std::vector<const Relation*> stuck;
  ForEachBranch([&](WorkArea& parent, const Relation& relation) {
    if (parent.StepChild(relation, direction)) {
      moved = true;
    } else {
      stuck.push_back(&relation);
    }
  });
  if (!moved || stuck.empty()) return moved;
  ForEachBranch([&](WorkArea& parent, const Relation& relation) {
    if (std::ranges::count(stuck, &relation) != 0) parent.KeepPace(relation, direction);
  });
  return true;
}

// A child with fewer rows than its sibling waits at end of file, and counts the rows to know when to return.
void WorkArea::KeepPace(const Relation& relation, Direction direction) {
  WorkArea& child = *relation.child;
  const int64_t rowsPastEnd = child.rowsPastEnd_ + direction;
  if (rowsPastEnd > 0) {
    child.GoEof();
    child.rowsPastEnd_ = rowsPastEnd;
  } else if (rowsPastEnd == 0) {
    Follow(relation);
    while (StepChild(relation, kForward)) {
    }
  }
}

void WorkArea::GoToLastRow() {
  while (StepRow(kForward)) {
  }
}

}  // namespace norvex
