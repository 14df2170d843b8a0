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
// the filter and the session's DELETED setting, and takes the related work areas along.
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
    };
    std::vector<Entry> entries;
  };

  int Number() const;
  const std::string& Alias() const;  // in upper case
  Table& GetTable() const;
  Cursor* AsCursor() const;  // null for a file

  // A field of the current record; blank at end of file.
  Value Field(size_t column);

  RecordNumber RecNo() const;  // the record count + 1 at end of file
  bool Eof() const;
  bool Bof() const;
  bool Found() const;
  void SetFound(bool found);
  bool IsDeleted();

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
  void SetOneToMany(const std::vector<WorkArea*>& children);
  std::vector<WorkArea*> OneToMany() const;

  // For cursors only; they keep the orders up to date.
  void AppendBlank();
  void Replace(size_t column, const Value& value);
};

}  // namespace norvex
