// The nodes that SQL adds to the language's expressions.
#pragma once

#include <memory>

#include "platform/query/query_tree.h"

namespace norvex::sql {

// "%" stands for any characters and "_" for one; trailing blanks need not match. `escape` may be null.
NodePtr MakeLike(NodePtr text, NodePtr pattern, NodePtr escape);
NodePtr MakeBetween(NodePtr value, NodePtr low, NodePtr high);
NodePtr MakeIn(NodePtr value, Nodes candidates);

// A subquery runs once, unless it reads the columns of an enclosing query.
NodePtr MakeExists(std::shared_ptr<Query> query);
NodePtr MakeIn(NodePtr value, std::shared_ptr<Query> query);
NodePtr MakeScalar(std::shared_ptr<Query> query);  // null for no row; throws for several

}  // namespace norvex::sql
