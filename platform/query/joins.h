#pragma once

#include <cstdint>
#include <vector>

#include "platform/query/query_tree.h"

namespace norvex::sql {

// Throws when rows of that many values in all would take an unreasonable amount of memory.
void CheckResultSize(size_t cells);

// Rows that consist of one record number for each of some sources of a SELECT.
class Tuples {
 public:
  Tuples(Select& select, SourceSet sources);

  size_t Size() const { return size_; }

  // Makes room for that many rows in all, which spares copies of a long result while it grows.
  void Reserve(size_t rows);
  // Adds the row that the sources stand on.
  void AddCurrent();
  // Puts these sources on their records of a row.
  void Load(size_t row, SourceSet sources = ~SourceSet{0}) const;
  // Start reading a row, or its records, that will be loaded soon.
  void Prefetch(size_t row) const { __builtin_prefetch(records_.data() + row * kept_.size()); }
  void PrefetchRecords(size_t row) const;

 private:
  size_t sourceCount_;
  std::vector<Source*> kept_;
  std::vector<uint32_t> records_;
  size_t size_ = 0;
};

// The rows of the FROM clause that pass the WHERE clause.
Tuples JoinSources(Runtime& runtime, Select& select);

}  // namespace norvex::sql
