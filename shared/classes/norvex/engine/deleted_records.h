#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/table/table.h"

namespace norvex {

// A record marked deleted that a run printed, from the report's own table or from one that follows it.
struct DeletedRecord {
  std::shared_ptr<Table> table;  // kept, since report code may close it
  RecordNumber record = 0;

  bool operator==(const DeletedRecord&) const = default;
};

// Counts printed records marked deleted, by table. A record counts once however often it prints.
class DeletedRecords {
 public:
  void Add(const DeletedRecord& printed);

  // One for each table that had such records, in the order in which they were met.
  std::vector<std::string> Warnings() const;

 private:
  struct Printed {
    std::shared_ptr<Table> table;
    std::vector<bool> isCounted;  // by record number
    int64_t count = 0;
  };

  std::vector<Printed> tables_;
};

}  // namespace norvex
