// Tables, index files and databases for tests, which the library itself cannot write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/table/table_writer.h"

namespace norvex::test {

using Rows = std::vector<std::vector<Value>>;

// `columns` as for ParseColumns().
void WriteTable(const std::string& path, const std::string& columns, const Rows& rows, int codePage = 1252);

// Marks records of a table deleted, as a program that deletes them leaves them. Records count from 1.
void MarkDeleted(const std::string& path, const std::vector<int64_t>& records);

// Overwrites bytes in the middle of a file.
void Patch(const std::string& path, size_t offset, const std::string& bytes);

struct IndexTag {
  struct Entry {
    std::string key;  // as stored; all of one length
    uint32_t record;
  };
  std::string name;
  std::string expression;
  std::vector<Entry> entries;  // in ascending order
  std::string condition;
  std::string collation;
  char filler = ' ';
  bool descending = false;
  bool unique = false;
};

// Gives the table a structural index. A leaf holds two keys, so that even a small tag has an inner node.
void WriteIndex(const std::string& tablePath, const std::vector<IndexTag>& tags);

struct DatabaseTable {
  std::string name;
  std::string file;  // exists, in the database's folder
  std::vector<std::string> longNames;
};

struct DatabaseView {
  std::string name;
  std::string sql;
  bool remote = false;
};

// Also links the tables back to the database.
void WriteDatabase(const std::string& path, const std::vector<DatabaseTable>& tables,
                   const std::vector<DatabaseView>& views = {});

}  // namespace norvex::test
