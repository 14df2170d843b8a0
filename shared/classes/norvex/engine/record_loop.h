#pragma once

#include "shared/classes/norvex/engine/band_placer.h"
#include "shared/classes/norvex/engine/deleted_records.h"

namespace norvex {

// Runs a report over the records in scope of the selected table, and decides which band is placed when.
class RecordLoop {
 public:
  explicit RecordLoop(Layout& layout);

  // Puts the record pointer back where the scope began, also when it throws. False when the writer stopped
  // the run.
  bool Run();

  // Those that the run printed.
  const DeletedRecords& PrintedDeletedRecords() const { return deletedRecords_; }

 private:
  WorkArea::Position PositionOnScope();
  bool FindRecordToPrint();
  bool IsInScope();
  void Advance();
  bool PrintRecords();
  void NoteDeletedRecords();
  void OpenGroups(int first, bool isFirstRecord);
  int FirstChangedGroup();
  void CloseGroups(int first);
  int GroupCount() const { return static_cast<int>(layout_.model.aGroupBands.size()); }

  Layout& layout_;
  RecordPointer records_;
  BandPlacer bands_;
  ReportExpression forCondition_;
  ReportExpression whileCondition_;
  DeletedRecords deletedRecords_;
  int64_t processed_ = 1;  // the records of the scope up to the current one, printed or not
};

}  // namespace norvex
