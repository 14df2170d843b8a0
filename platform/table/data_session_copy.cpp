// One session made like another.
#include <algorithm>

#include "platform/table/data_session.h"
#include "platform/table/tag.h"

namespace norvex {
namespace {

// An order that was built in memory belongs to its work area, and is built again.
void ImitateOrder(const DataSession& session, WorkArea& area, const TagInfo& tag, bool descending) {
  const auto isSame = [&](const TagInfo& stored) {
    return stored.name == tag.name && stored.keyExpression == tag.keyExpression;
  };
  if (std::ranges::none_of(area.Tags(), isSame)) {
    OrderDefinition order{.tag = tag.name, .key = session.Compile(tag.keyExpression), .unique = tag.unique};
    if (!tag.forExpression.empty()) order.condition = session.Compile(tag.forExpression);
    area.AddOrder(std::move(order));
  }
  area.SetOrder(tag.name, descending);
}

}  // namespace

void DataSession::Imitate(const DataSession& original) {
  settings = original.settings;
  selected_ = original.selected_;
  const std::vector<WorkArea*> areas = original.OpenAreas();
  for (const WorkArea* area : areas) Open(area->table_, area->alias_, area->number_).borrowed_ = true;
  for (const WorkArea* area : areas) {
    if (area->order_) ImitateOrder(*this, *Find(area->number_), area->order_->Info(), area->descending_);
  }
  for (const WorkArea* area : areas) ImitateRelations(*area);
  for (const WorkArea* area : areas) Find(area->number_)->Restore(area->Remember());
}

void DataSession::ImitateRelations(const WorkArea& original) const {
  WorkArea& area = *Find(original.number_);
  if (original.filter_) area.filter_ = Compile(original.filter_->source);
  for (const auto& [key, child, skippedBy] : original.relations_) {
    area.relations_.push_back(
        {Compile(key.source), Find(child->number_), skippedBy ? Find(skippedBy->number_) : nullptr});
  }
}

}  // namespace norvex
