#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/table.h"

namespace norvex {

// A database container (DBC): the names of its tables and views. Names match in any letter case.
class Database {
 public:
  struct View {
    std::string sql;
    bool remote = false;
  };

  explicit Database(std::string_view path);

  const std::string& Path() const { return path_; }
  std::optional<std::string> FindTablePath(std::string_view name) const;
  std::optional<View> FindView(std::string_view name) const;

  // The long names of the fields of the table in that file, in their order; none for a table of another
  // database.
  std::vector<std::string> FieldNames(std::string_view tablePath) const;

 private:
  struct TableEntry {
    std::string path;
    std::vector<std::string> fields;
  };

  std::string path_;
  std::map<std::string, TableEntry> tables_;  // by name in upper case, like the views
  std::map<std::string, View> views_;
};

}  // namespace norvex
