#include "shared/classes/norvex/engine/record_loop.h"

#include <algorithm>

#include "platform/text/error.h"
#include "platform/text/finally.h"

namespace norvex {

RecordLoop::RecordLoop(Layout& layout)
    : layout_(layout),
      records_(layout.evaluator.GetRuntime()),
      bands_(layout, records_),
      forCondition_("FOR", layout.settings.cFORExpression),
      whileCondition_("WHILE", layout.settings.cWHILEExpression) {}

bool RecordLoop::Run() {
  const WorkArea::Position start = PositionOnScope();
  records_.Settle();
  const auto guarded = Temporarily(layout_.evaluator.Guard(), &records_);
  try {
    const bool isComplete = !FindRecordToPrint() || PrintRecords();
    records_.Area().Restore(start);
    return isComplete;
  } catch (const Error&) {
    records_.Area().Restore(start);
    throw;
  }
}

// Returns where the pointer is to end.
WorkArea::Position RecordLoop::PositionOnScope() {
  WorkArea& area = records_.Area();
  const int scope = layout_.settings.nScopeClauseType;
  if (area.Bof() || scope == cnSCOPE_CLAUSE_ALL) area.GoTop();
  WorkArea::Position before = area.Remember();
  if (scope != cnSCOPE_CLAUSE_RECORD) return before;

  // A search, not a jump: a record that the order or the filter hides is not printed.
  for (area.GoTop(); !area.Eof() && area.RecNo() != layout_.settings.nScopeRecordNumber;) area.Skip(1);
  return area.Eof() ? before : area.Remember();
}

// Stops on the first record from here on that passes both conditions. False when the scope ends first.
bool RecordLoop::FindRecordToPrint() {
  for (; IsInScope(); Advance()) {
    if (layout_.evaluator.Holds(forCondition_)) return true;
  }
  return false;
}

bool RecordLoop::IsInScope() {
  const RunSettings& settings = layout_.settings;
  if (settings.nScopeClauseType == cnSCOPE_CLAUSE_NEXT && processed_ > settings.nScopeRecords) return false;
  if (settings.nScopeClauseType == cnSCOPE_CLAUSE_RECORD && processed_ > 1) return false;
  return !records_.Area().Eof() && layout_.evaluator.Holds(whileCondition_);
}

void RecordLoop::Advance() {
  if (!records_.Area().Eof()) records_.Skip();
  ++processed_;
}

bool RecordLoop::PrintRecords() {
  const auto recordCount =
      static_cast<double>(std::max<int64_t>(records_.Area().GetTable().RecordCount(), 1));
  auto passes = static_cast<double>(processed_);
  int firstNewGroup = 1;
  for (bool isFirst = true, hasRecord = true; hasRecord; isFirst = false) {
    if (layout_.writer) layout_.writer->BeginRecord(std::min(100 * passes++ / recordCount, 100.0));
    if (isFirst) bands_.OpenReport();
    OpenGroups(firstNewGroup, isFirst);
    bands_.PlaceDetail({firstNewGroup, GroupCount()});
    records_.MarkPrinted();
    NoteDeletedRecords();

    Advance();
    hasRecord = FindRecordToPrint();
    firstNewGroup = hasRecord ? FirstChangedGroup() : 1;
    CloseGroups(firstNewGroup);
    if (layout_.writer && !layout_.writer->EndRecord()) return false;
    // The preview's window has had its turn, and may have moved the pointer.
    records_.PutBack();
  }
  records_.GoToLastPrinted();
  bands_.CloseReport();
  return true;
}

// Those of the record just printed and of the records beside it in the tables that follow it, where the loop
// put them, whatever report code did with those tables while the bands printed.
void RecordLoop::NoteDeletedRecords() {
  const DataSession& session = layout_.evaluator.GetRuntime().Session();
  for (const WorkArea::Position::Entry& entry : records_.Here().entries) {
    const WorkArea* area = session.Find(entry.area);
    if (entry.eof || !area || !area->GetTable().IsDeleted(entry.record)) continue;
    const DeletedRecord printed{area->SharedTable(), entry.record};
    deletedRecords_.Add(printed);
    if (layout_.writer) layout_.writer->PrintDeletedRecord(printed);
  }
}

// When any of the new groups starts on a new page, the outermost of them does.
void RecordLoop::OpenGroups(int first, bool isFirstRecord) {
  auto& groups = layout_.model.aGroupBands;
  const bool onNewPage =
      !isFirstRecord && std::any_of(groups.begin() + (first - 1), groups.end(),
                                    [](const auto& group) { return group.header->lStartOnNewPage; });
  for (int number = first; number <= GroupCount(); ++number) {
    bands_.PlaceGroupHeader(number, onNewPage && number == first);
    groups[number - 1].currentValue = layout_.evaluator.Evaluate(groups[number - 1].cExpression);
  }
}

// One more than the number of groups when none has changed.
int RecordLoop::FirstChangedGroup() {
  int number = 1;
  for (const ReportGroup& group : layout_.model.aGroupBands) {
    if (!IsSameValue(layout_.evaluator.Evaluate(group.cExpression), group.currentValue)) break;
    ++number;
  }
  return number;
}

void RecordLoop::CloseGroups(int first) {
  if (first > GroupCount()) return;
  records_.OnLastPrinted([&] {
    for (int number = GroupCount(); number >= first; --number) bands_.PlaceGroupFooter(number);
  });
}

}  // namespace norvex
