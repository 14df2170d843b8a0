/*
 * Resolves the names in a query to a select item, a column of a source, or a variable. Bind()
 * tries these in that order and walks outward through the enclosing SELECTs, while FindItem()
 * matches whole GROUP BY and ORDER BY terms against the items. A bound reference holds either a
 * source, with a column if it is a field, or another node that stands in for it. Sources are held
 * by plain pointer into their SELECT, so they must stay where they are while references to them
 * are in use.
 */
#include "platform/query/binding.h"

#include <algorithm>
#include <map>

#include "platform/language/names.h"
#include "platform/text/error.h"

namespace norvex::sql {
namespace {

std::string FullName(const Reference& reference) {
  return reference.qualifier.empty() ? reference.name : reference.qualifier + "." + reference.name;
}

// A table's own name counts only when no source in sight has that alias: in a subquery over "orders o",
// "orders.id" means the enclosing query's table.
using Naming = std::string Source::*;
constexpr Naming kNamings[] = {&Source::alias, &Source::tableName};

// All of them for an empty qualifier.
std::vector<const Source*> SourcesNamed(const Select& select, const std::string& qualifier, Naming naming) {
  std::vector<const Source*> sources;
  for (const Source& source : select.sources) {
    if (qualifier.empty() || source.*naming == qualifier) sources.push_back(&source);
  }
  return sources;
}

// False means that nothing matched here and the caller may look further out. A reference that is
// not a field needs no column and takes the first candidate. For a field the loop goes on after a
// match, since a second source with that column makes the name ambiguous.
bool BindToSource(Reference& reference, const std::vector<const Source*>& candidates) {
  if (reference.kind != Reference::kField) {
    if (!candidates.empty()) reference.source = candidates.front();
    return !candidates.empty();
  }
  for (const Source* source : candidates) {
    const auto column = source->table->FindColumn(reference.name);
    if (!column) continue;
    if (reference.source)
      throw Error("{} is not unique and must be given with its table", FullName(reference));
    reference.source = source;
    reference.column = *column;
  }
  // "m.name" is a variable even when a table has the alias M, unless that table has such a column.
  const bool namesTable = !reference.qualifier.empty() && reference.qualifier != "M" && !candidates.empty();
  if (namesTable && !reference.source) throw Error("there is no column {}", FullName(reference));
  return reference.source != nullptr;
}

std::optional<size_t> BindToItem(Reference& reference, std::span<const Item> items) {
  const auto item = std::ranges::find(items, reference.name, &Item::name);
  if (!reference.qualifier.empty() || item == items.end()) return std::nullopt;
  reference.other = item->term.node;
  return item - items.begin();
}

// A missing qualifier matches any: "id" and "o.id" are the same field, "c.id" and "o.id" are not.
bool AreSameField(const Reference& a, const Reference& b) {
  return a.name == b.name && (a.qualifier == b.qualifier || a.qualifier.empty() || b.qualifier.empty());
}

// With the prefix SUM, a sum of the field PRICE becomes SUM_PRICE; a plain expression in third
// place becomes EXP_3.
std::string DefaultName(const Item& item, size_t position) {
  const Aggregate* aggregate = item.loneAggregate;
  if (aggregate && aggregate->argument.text == "*") return aggregate->prefix;
  const Reference* field = (aggregate ? aggregate->argument : item.term).LoneName();
  const std::string name = field ? field->name : fmt::format("EXP_{}", position);
  return aggregate ? aggregate->prefix + "_" + name : name;
}

}  // namespace

std::vector<Item> ItemsOfStar(Select& select, const std::string& qualifier) {
  std::vector<Item> items;
  for (const Source* source : SourcesNamed(select, qualifier, &Source::alias)) {
    for (size_t column = 0; column < source->table->Columns().size(); ++column) {
      const auto reference = std::make_shared<Reference>();
      reference->qualifier = source->alias;
      reference->name = source->table->Columns()[column].name;
      reference->source = source;
      reference->column = column;
      items.push_back({{reference, FullName(*reference), {reference}}});
    }
  }
  if (items.empty()) throw Error("{}.*: there is no such table in the FROM clause", qualifier);
  return items;
}

// Every item of a shared name gets a suffix, the first one and those named by AS included.
// Suffixes that are already names are skipped: NAME, NAME, NAME_A become NAME_B, NAME_C, NAME_A.
void NameItems(std::vector<Item>& items) {
  std::map<std::string, std::vector<Item*>> byName;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name.empty()) items[i].name = DefaultName(items[i], i + 1);
    byName[items[i].name].push_back(&items[i]);
  }
  for (const auto& [name, namesakes] : byName) {
    if (namesakes.size() == 1) continue;
    char letter = 'A';
    for (Item* item : namesakes) {
      do {
        if (letter > 'Z') throw Error("too many columns are named {}", name);
        item->name = name + '_' + letter++;
      } while (byName.contains(item->name));
    }
  }
}

std::optional<size_t> FindItem(std::span<const Item> items, const Term& term) {
  if (term.text.find_first_not_of("0123456789") == std::string::npos) {
    // Read as a double, so that a very long row of digits is merely out of range instead of
    // overflowing an integer.
    const double position = std::strtod(term.text.c_str(), nullptr);
    if (position < 1 || position > static_cast<double>(items.size()))
      throw Error("there is no column {}", term.text);
    return static_cast<size_t>(position) - 1;
  }
  Reference* name = term.LoneName();
  if (const auto item = name ? BindToItem(*name, items) : std::nullopt) return item;
  for (size_t i = 0; i < items.size(); ++i) {
    const Term& candidate = items[i].term;
    const Reference* field = candidate.LoneName();
    // Two lone names are compared as fields, so their qualifiers may differ in presence; anything
    // else must match by its text.
    if (name && field ? !AreSameField(*name, *field) : candidate.text != term.text) continue;
    if (name) name->other = candidate.node;
    return i;
  }
  return std::nullopt;
}

// Aliases are tried through all the enclosing SELECTs before table names are tried in any.
void Bind(Runtime& runtime, Reference& reference) {
  if (reference.other || (reference.mayBeItem && BindToItem(reference, reference.select->items))) return;
  for (const Naming naming : kNamings) {
    for (Select* owner = reference.select; owner; owner = owner->outer) {
      if (!BindToSource(reference, SourcesNamed(*owner, reference.qualifier, naming))) continue;
      // Each SELECT between the name and its owner depends on the owner's current row, so all of
      // them are marked, but not the owner.
      for (Select* inner = reference.select; inner != owner; inner = inner->outer) inner->correlated = true;
      return;
    }
  }
  if (reference.kind != Reference::kField) {
    throw Error("{}: {} is not in the FROM clause", reference.name, reference.qualifier);
  }
  reference.other = MakeName(reference.qualifier.empty() ? "M" : reference.qualifier, reference.name);
  if (!reference.other->IsDefined(runtime))
    throw Error("there is no column or variable {}", FullName(reference));
}

void CheckJoins(const Select& select, const Join& join) {
  for (const Condition& condition : join.on) {
    // Sources are bits: if the join covers 011 and the condition reads 101, 100 is left over and
    // the condition is refused.
    if ((condition.term.SourcesIn(select) & ~join.sources) == 0) continue;
    throw Error("\"{}\" reads a table that is not part of its join", condition.term.text);
  }
  for (const Join& part : join.parts) CheckJoins(select, part);
}

}  // namespace norvex::sql
