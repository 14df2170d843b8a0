#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/table.h"

namespace norvex {

class DataSession;
class Tag;
struct RankRange;

// An expression as the tables see it: its text, and a way to evaluate it on the selected work area. A work
// area selects itself (for a relation, the parent) while it evaluates one.
struct Formula {
  std::string source;
  std::function<Value()> evaluate;
};

struct OrderDefinition {
  std::string tag;
  Formula key;
  std::optional<Formula> condition;
  bool descending = false;
  bool unique = false;
};

struct TagInfo {
  std::string name;
  std::string keyExpression;
  std::string forExpression;
  bool descending = false;
  bool unique = false;
};

// An open table with its alias, record pointer, order, filter and relations. Every move honours the order,
// the filter and the session's DELETED setting, and takes the related work areas along. A formula
// that moves, changes or closes a work area which is waiting for its value gets an error.
class WorkArea {
 public:
  // All that is needed to come back to a record, also in the middle of a one-to-many relation or at end of
  // file.
  struct Position {
    struct Entry {
      int area;
      RecordNumber record;
      bool eof;
      bool bof;
      int64_t rowsPastEnd = 0;
    };
    std::vector<Entry> entries;
  };

  // Only a DataSession makes work areas.
  WorkArea(DataSession& session, int number, std::string alias, std::shared_ptr<Table> table);
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  int Number() const { return number_; }
  const std::string& Alias() const { return alias_; }  // in upper case
  Table& GetTable() const { return *table_; }
  const std::shared_ptr<Table>& SharedTable() const { return table_; }
  Cursor* AsCursor() const { return dynamic_cast<Cursor*>(table_.get()); }  // null for a file

  // It was opened by DataSession::Imitate().
  bool IsBorrowed() const { return borrowed_; }

  // A field of the current record; blank at end of file.
  Value Field(size_t column) { return table_->Read(record_, column); }

  RecordNumber RecNo() const {
    return Eof() ? table_->RecordCount() + 1 : record_;
  }  // the record count + 1 at end of file
  bool Eof() const { return record_ == kEof; }
  bool Bof() const { return bof_; }
  bool Found() const { return found_; }
  void SetFound(bool found) { found_ = found; }
  bool IsDeleted() { return table_->IsDeleted(record_); }

  void GoTop();
  void GoBottom();
  void GoEof();
  void GoTo(RecordNumber record);  // whatever the filter says; throws when there is no such record

  // Stops at either end of the file. Skipping back n retraces skipping forward n exactly.
  void Skip(int64_t count);

  Position Remember() const;
  void Restore(const Position& position);

  // Goes to the first record with that key in the current order, or in the named one, else to end of file.
  bool Seek(const Value& key, std::string_view tag = {});

  std::vector<TagInfo> Tags() const;  // those of the structural index, then those made by AddOrder
  // An empty tag is record-number order. `descending` overrides the tag's own direction.
  void SetOrder(std::string_view tag, std::optional<bool> descending = std::nullopt);
  std::string Order() const;
  void AddOrder(OrderDefinition definition);  // builds it in memory, makes it current and goes to the top

  void SetFilter(std::optional<Formula> filter);
  std::string Filter() const;

  // The child follows by seeking the key in its order, or by record number when it has no order. Throws when
  // the relations would form a circle.
  void AddRelation(Formula key, WorkArea& child);
  void RemoveRelation(WorkArea& child);
  void ClearRelations();
  // Skipping in this work area then visits every matching record of these related work areas (SET SKIP).
  // Several children of one parent advance side by side; one that runs out first reads blank.
  void SetOneToMany(const std::vector<WorkArea*>& children);
  std::vector<WorkArea*> OneToMany() const;

  // The work areas that a Skip() here moves through.
  struct Road {
    std::vector<const WorkArea*> stepped;     // row by row: this one first, then the one-to-many children
    std::vector<const WorkArea*> connecting;  // on a plain relation's way down to a stepped one
  };
  Road RoadOfSkip() const;

  // For cursors only; they keep the orders up to date.
  void AppendBlank();
  void Replace(size_t column, const Value& value);
  void Append(std::span<const Value> fields);

 private:
  friend class DataSession;
  friend class Tag;

  static constexpr RecordNumber kEof = 0;
  enum Direction { kBackward = -1, kForward = 1 };

  struct Relation {
    Formula key;
    WorkArea* child;
    const WorkArea* skippedBy = nullptr;  // whose SetOneToMany() named the child
  };

  // Marks the work area as being in the middle of an operation. Throws when it already is.
  class [[nodiscard]] Busy {
   public:
    explicit Busy(WorkArea& area);
    ~Busy() { area_.busy_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    WorkArea& area_;
  };

  // Formulas. `role` names one in errors.
  Value Evaluate(const Formula& formula, std::string_view role);
  Value EvaluateAt(RecordNumber record, const Formula& formula, std::string_view role);

  // Orders. A rank is a place in the current order and direction, from 0.
  std::vector<std::unique_ptr<Tag>>& AllTags() const;
  Tag& FindTag(std::string_view name) const;
  RankRange AllRanks() const;
  RankRange RanksOfCurrentRecord();
  RankRange RanksOfKey(const Value& key);
  RankRange Directed(RankRange ascending) const;
  RecordNumber RecordAt(int64_t rank) const;
  Cursor& ChangeableTable() const;
  void Reindex();

  // Moves among this table's records.
  void Land(RecordNumber record);
  bool LandIfVisible(RecordNumber record);
  bool LandOnFirstVisible(RankRange ranks, Direction direction);
  void LandAtEnd(Direction direction);
  bool LandOnMatch(RankRange matches);
  bool StepRecord(RankRange within, Direction direction);
  bool Step(Direction direction);

  // Relations. A row is one combination of the records of the one-to-many children of the current record.
  bool Reaches(const WorkArea& other) const;
  bool AddRoadBelow(Road& road) const;
  std::vector<Relation*> RelationsBelow();
  RankRange Matches(const Relation& relation);
  void Follow(const Relation& relation);
  void ForEachBranch(const std::function<void(WorkArea& parent, const Relation&)>& visit);
  bool StepChild(const Relation& relation, Direction direction);
  bool StepRow(Direction direction);
  void KeepPace(const Relation& relation, Direction direction);
  void GoToLastRow();

  DataSession& session_;
  int number_;
  std::string alias_;
  std::shared_ptr<Table> table_;

  RecordNumber record_ = kEof;
  int64_t rankHint_ = 0;     // the record's rank, unless something has changed since
  int64_t rowsPastEnd_ = 0;  // how many rows ago this child ran out while a sibling went on
  bool bof_ = false;
  bool found_ = false;
  bool busy_ = false;
  bool borrowed_ = false;

  mutable std::optional<std::vector<std::unique_ptr<Tag>>> tags_;  // read when first needed
  Tag* order_ = nullptr;
  bool descending_ = false;
  std::optional<Formula> filter_;
  std::vector<Relation> relations_;
};

}  // namespace norvex
