/*
 * Evaluates the names and terms of a parsed SELECT against the current records of its sources, and
 * tells which sources a term reads.
 */
#include "platform/query/query_tree.h"

#include "platform/language/interpreter.h"

namespace norvex::sql {

Value Reference::Evaluate(Runtime& runtime) const {
  if (!source) return other->Evaluate(runtime);
  if (kind == kDeleted) return source->table->IsDeleted(source->record);
  if (source->record == Source::kNoRecord) return Null{};
  if (kind == kRecordNumber) return Number{static_cast<double>(source->record)};
  return source->table->Read(source->record, column);
}

Value Term::Evaluate(Runtime& runtime) const {
  return NamingExpression(text, [&] { return node->Evaluate(runtime); });
}

Reference* Term::LoneName() const {
  // Comparing with the node tells a bare name from an expression that merely contains one: price +
  // 1 also has a single name, but its node is the sum.
  const bool lone = names.size() == 1 && names[0] == node && names[0]->kind == Reference::kField;
  return lone ? names[0].get() : nullptr;
}

const Column* Term::LoneColumn() const {
  const Reference* name = LoneName();
  return name && name->source ? &name->source->table->Columns()[name->column] : nullptr;
}

SourceSet Term::SourcesIn(const Select& select) const {
  SourceSet sources = 0;
  // A bit identifies a source only within its own SELECT, so names bound to another SELECT must
  // not count.
  for (const auto& name : names) {
    if (name->source && name->source->select == &select) sources |= name->source->bit;
  }
  return sources;
}

bool Term::ReadsOutside(const Select& select) const {
  for (const Select* outer = select.outer; outer; outer = outer->outer) {
    if (SourcesIn(*outer) != 0) return true;
  }
  return false;
}

}  // namespace norvex::sql
