#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

  const std::string& Path() const;
  std::optional<std::string> FindTablePath(std::string_view name) const;
  std::optional<View> FindView(std::string_view name) const;
};

}  // namespace norvex
