#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/work_area.h"

namespace norvex {

// The settings that decide which records are seen and which keys match.
struct TableSettings {
  bool deleted = false;  // SET DELETED ON hides deleted records
  bool exact = false;    // SET EXACT
};

// A set of numbered work areas, one of which is selected.
class DataSession {
 public:
  // `compile` turns the key expression of a stored index tag into a Formula.
  using Compiler = std::function<Formula(std::string_view source)>;
  DataSession(int id, Compiler compile);
  ~DataSession();

  int Id() const;
  TableSettings settings;

  // Opens the table in a work area (0: the lowest free one), closing what that held, and goes to its first
  // record. The selection stays. An empty alias is made from the file's name; an alias in use is an error.
  WorkArea& Open(std::shared_ptr<Table> table, std::string_view alias = {}, int area = 0);
  void Close(int area);  // also ends the relations into it
  void CloseAll();

  void Select(int area);  // 0: the lowest free one
  int SelectedNumber() const;
  int LowestFree() const;

  // Null when no table is open there.
  WorkArea* Selected() const;
  WorkArea* Find(int area) const;
  WorkArea* Find(std::string_view alias) const;
  std::vector<WorkArea*> OpenAreas() const;

  // Changes whenever a table is opened or closed, and is never the same for two sessions. What an expression
  // has bound to work areas stays valid while this does not change.
  uint64_t Generation() const;
};

// Selects a work area until the scope is left.
class [[nodiscard]] SelectedArea {
 public:
  SelectedArea(DataSession& session, int area) : session_(session), before_(session.SelectedNumber()) {
    session.Select(area);
  }
  ~SelectedArea() { session_.Select(before_); }
  SelectedArea(const SelectedArea&) = delete;
  SelectedArea& operator=(const SelectedArea&) = delete;

 private:
  DataSession& session_;
  int before_;
};

}  // namespace norvex
