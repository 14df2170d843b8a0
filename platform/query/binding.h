// Settles what the names in a query stand for.
#pragma once

#include <optional>
#include <span>

#include "platform/query/query_tree.h"

namespace norvex::sql {

// The items that "*" or "qualifier.*" stands for, already bound.
std::vector<Item> ItemsOfStar(Select& select, const std::string& qualifier);

// Names the items that have no AS, and tells those of one name apart by _A, _B and so on.
void NameItems(std::vector<Item>& items);

// The item that a term of GROUP BY or ORDER BY gives by its position, name or text. A name that is found is
// thereby bound.
std::optional<size_t> FindItem(std::span<const Item> items, const Term& term);

// Binds a name to an item where its clause allows that, else to a column of the nearest SELECT that has one,
// else to a variable. Throws when there is none or several.
void Bind(Runtime& runtime, Reference& reference);

// Throws when an ON clause reads a table that is not part of its join.
void CheckJoins(const Select& select, const Join& join);

}  // namespace norvex::sql
