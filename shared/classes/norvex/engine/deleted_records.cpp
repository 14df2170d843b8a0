/*
 * Tallies printed records marked deleted, table by table, and words one warning line for each
 * table. Add() takes each printed record as it comes, and Warnings() turns the tallies into text
 * without clearing them, so it can be called more than once.
 */
#include "shared/classes/norvex/engine/deleted_records.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/files/paths.h"

namespace norvex {

void DeletedRecords::Add(const DeletedRecord& printed) {
  auto known = std::ranges::find(tables_, printed.table, &Printed::table);
  if (known == tables_.end()) known = tables_.insert(known, {printed.table});
  std::vector<bool>& isCounted = known->isCounted;
  // Report code may append records while the report runs.
  const auto number = static_cast<size_t>(printed.record);
  // With 100 records in the table the vector gets 101 places, so a record number is its own index.
  if (number >= isCounted.size())
    isCounted.resize(std::max(number, static_cast<size_t>(printed.table->RecordCount())) + 1);
  // Only the first print of a record raises the count.
  if (!isCounted[number]) ++known->count;
  isCounted[number] = true;
}

std::vector<std::string> DeletedRecords::Warnings() const {
  std::vector<std::string> warnings;
  for (const Printed& printed : tables_) {
    const int64_t count = printed.count;
    warnings.push_back(
        fmt::format("{}: {} {} marked deleted {} printed; SET DELETED ON in the report's code leaves {} out",
                    FileNameOf(printed.table->Path()), count, count == 1 ? "record" : "records",
                    count == 1 ? "is" : "are", count == 1 ? "it" : "them"));
  }
  return warnings;
}

}  // namespace norvex
