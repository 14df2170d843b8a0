/*
 * Reads the scope clauses of a command and walks the records they select. Read() comes first and
 * settles the range; Walk() then evaluates the stored expressions against the runtime.
 */
#include "platform/language/record_scope.h"

#include "platform/language/commands.h"
#include "platform/language/interpreter.h"

namespace norvex {

void RecordScope::Read(TokenStream& tokens) {
  while (AcceptClause(tokens)) {
  }
  // A range that was written stands. Without one, WHILE goes on from the current record, and FOR
  // widens a default of the current record to all; with both, WHILE decides.
  if (!rangeGiven_ && while_) range_ = kRest;
  if (range_ == kCurrent && for_) range_ = kAll;
}

bool RecordScope::AcceptClause(TokenStream& tokens) {
  if (tokens.Accept("FOR")) {
    for_ = ReadExpression(tokens);
  } else if (tokens.AcceptKeyword("WHILE")) {
    while_ = ReadExpression(tokens);
  } else {
    return AcceptRange(tokens) || AcceptInClause(tokens, area_) || tokens.AcceptKeyword("NOOPTIMIZE");
  }
  return true;
}

bool RecordScope::AcceptRange(TokenStream& tokens) {
  constexpr std::pair<std::string_view, Range> kRanges[] = {
      {"ALL", kAll}, {"REST", kRest}, {"NEXT", kNext}, {"RECORD", kRecord}};
  for (const auto& [keyword, range] : kRanges) {
    if (!tokens.AcceptKeyword(keyword)) continue;
    range_ = range;
    rangeGiven_ = true;
    if (range == kNext || range == kRecord) number_ = ReadExpression(tokens);
    return true;
  }
  return false;
}

RecordScope RecordScope::Remainder() const {
  RecordScope rest = *this;
  rest.range_ = kRest;
  return rest;
}

bool RecordScope::Walk(Runtime& runtime, const std::function<bool()>& visit) const {
  const int64_t number = number_ ? WholePart(number_->Evaluate(runtime)) : 0;
  // The work area is looked up anew at each step: the code that runs in between may close it.
  const int area = AreaFrom(runtime, area_).Number();
  std::optional<SelectedArea> selected;
  if (area_) selected.emplace(runtime.Session(), area);
  if (range_ == kAll) OpenArea(runtime, area).GoTop();
  if (range_ == kRecord) OpenArea(runtime, area).GoTo(number);
  // For NEXT this counts the records passed, whether or not they meet FOR: NEXT 10 FOR x visits at
  // most 10.
  int64_t remaining = range_ == kNext ? number : range_ == kAll || range_ == kRest ? INT64_MAX : 1;
  while (remaining > 0 && !OpenArea(runtime, area).Eof()) {
    runtime.GetInterpreter().CountStep();
    // A failed WHILE ends the walk and leaves the table on that record; a failed FOR just passes
    // over it.
    if (while_ && !Holds(while_->Evaluate(runtime))) break;
    if ((!for_ || Holds(for_->Evaluate(runtime))) && !visit()) return true;
    // The conditions or the visit may have selected another work area.
    runtime.Session().Select(area);
    // No move after the last record of the count, so NEXT 3 ends on the third one.
    if (--remaining > 0 && !OpenArea(runtime, area).Eof()) OpenArea(runtime, area).Skip(1);
  }
  return false;
}

}  // namespace norvex
