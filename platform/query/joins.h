#pragma once

#include <cstdint>
#include <vector>

#include "platform/query/query_tree.h"

namespace norvex::sql {

// Throws when rows of that many values in all would take an unreasonable amount of memory.
void CheckResultSize(size_t cells);

// Rows that consist of one record number for each source of a SELECT.
class Tuples {
 public:
  explicit Tuples(Select& select) : sources_(&select.sources), width_(select.sources.size()) {}

  size_t Size() const { return records_.size() / width_; }

  // Makes room for that many rows in all, which spares copies of a long result while it grows.
  void Reserve(size_t rows) { records_.reserve(rows * width_); }
  // Adds the row that the sources stand on.
  void AddCurrent();
  // Puts these sources on their records of a row.
  void Load(size_t row, SourceSet sources = ~SourceSet{0}) const;
  // Start reading a row, or its records, that will be loaded soon.
  void Prefetch(size_t row) const { __builtin_prefetch(&records_[row * width_]); }
  void PrefetchRecords(size_t row) const;

 private:
  std::deque<Source>* sources_;
  size_t width_;
  std::vector<uint32_t> records_;
};

// The rows of the FROM clause that pass the WHERE clause.
Tuples JoinSources(Runtime& runtime, Select& select);

}  // namespace norvex::sql
