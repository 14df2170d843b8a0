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
  DataSession(const DataSession&) = delete;
  DataSession& operator=(const DataSession&) = delete;

  int Id() const { return id_; }
  TableSettings settings;

  // Opens the table in a work area (0: the lowest free one), closing what that held, and goes to its first
  // record. The selection stays. An empty alias is made from the file's name, or from the work area when that
  // is taken; a given alias that is in use is an error.
  WorkArea& Open(std::shared_ptr<Table> table, std::string_view alias = {}, int area = 0);
  void Close(int area);  // also ends the relations into it
  void CloseAll();

  // Makes this empty session like `original`: the same tables in the same work areas, with their current
  // orders, filters, relations and records. Afterwards the two move independently.
  void Imitate(const DataSession& original);

  void Select(int area);  // 0: the lowest free one
  int SelectedNumber() const { return selected_; }
  int LowestFree() const;

  // Null when no table is open there.
  WorkArea* Selected() const { return Find(selected_); }
  WorkArea* Find(int area) const {
    return area >= 1 && static_cast<size_t>(area) <= areas_.size() ? areas_[area - 1].get() : nullptr;
  }
  WorkArea* Find(std::string_view alias) const;
  std::vector<WorkArea*> OpenAreas() const;

  // Changes whenever a table is opened or closed, and is never the same for two sessions. What an expression
  // has bound to work areas stays valid while this does not change.
  uint64_t Generation() const { return generation_; }

  Formula Compile(std::string_view source) const { return compile_(source); }

 private:
  void ImitateRelations(const WorkArea& original) const;
  std::string DefaultAlias(const Table& table, int area) const;

  int id_;
  Compiler compile_;
  std::vector<std::unique_ptr<WorkArea>> areas_;  // by number - 1
  int selected_ = 1;
  uint64_t generation_;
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
