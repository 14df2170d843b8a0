#pragma once

#include <functional>

#include "platform/language/parser.h"

namespace norvex {

// The records that a command visits: "[ALL | NEXT n | REST | RECORD n] [FOR ...] [WHILE ...] [IN area]".
class RecordScope {
 public:
  enum Range { kCurrent, kAll, kRest, kNext, kRecord };

  // `range` holds when the command names none.
  explicit RecordScope(Range range) : range_(range) {}

  // Takes the clauses that come.
  void Read(TokenStream& tokens);

  // The scope from the current record on, with the same conditions.
  RecordScope Remainder() const;

  const NodePtr& Area() const { return area_; }

  // Calls `visit` on each record, with its work area selected, for as long as it returns true. Returns
  // whether `visit` ended the walk.
  bool Walk(Runtime& runtime, const std::function<bool()>& visit) const;

 private:
  bool AcceptClause(TokenStream& tokens);
  bool AcceptRange(TokenStream& tokens);

  Range range_;
  bool rangeGiven_ = false;
  NodePtr number_;
  NodePtr for_;
  NodePtr while_;
  NodePtr area_;
};

}  // namespace norvex
