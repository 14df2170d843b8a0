/*
 * Opens the tables that the Cursor members of an object describe, links them as its Relation
 * members say, and closes them again. OpenTables works in a fixed order: open and arrange the
 * cursors, relate them, move to the first records, then initialize the members. FindSource turns a
 * cursor's stored paths into something Runtime::Use can open, and HoldsSource decides whether a
 * work area that is already open will do. The list opened_ links both ends, since CloseTables
 * closes just what Open recorded there.
 */
#include "platform/language/data_environment.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/language/lexer.h"
#include "platform/language/macros.h"
#include "platform/language/operators.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

std::string TextOf(const Object& object, std::string_view property) {
  return std::string(Trim(object.GetProperty(property).AsText()));
}

WorkArea& AreaOf(Runtime& runtime, const std::string& alias) {
  WorkArea* area = runtime.Session().Find(alias);
  if (!area) throw Error("no alias {}", alias);
  return *area;
}

// A report keeps the paths of the machine that it was designed on, so the bare name is tried as well.
std::optional<std::string> LocateStored(Runtime& runtime, std::string_view path, std::string_view extension) {
  const auto found = runtime.LocateFile(path, extension);
  return found ? found : runtime.LocateFile(FileNameOf(path), extension);
}

struct Source {
  std::string name;  // for Runtime::Use
  std::string file;  // empty for a view
};

Source FindSource(Runtime& runtime, const Object& cursor) {
  const std::string source = TextOf(cursor, "CursorSource");
  const std::string stored = TextOf(cursor, "Database");
  if (FileNameOf(stored).empty()) {
    // A file that is not found keeps its stored name, which leaves the failure to Runtime::Use.
    const std::string file = LocateStored(runtime, source, "dbf").value_or(source);
    return {file, file};
  }
  if (const auto path = LocateStored(runtime, stored, "dbc")) {
    const auto database = runtime.OpenDatabase(*path);
    // The database stays current after this call, also for the cursors that follow.
    runtime.CurrentDatabase() = database;
    const std::string_view name = StemOf(source);
    return {fmt::format("{}!{}", *path, name), database->FindTablePath(name).value_or("")};
  }
  // Without its database a table can still be opened as a plain file, looked for relative to the
  // database's folder first.
  const auto file = LocateStored(runtime, ResolvePath(FullPath(FolderOf(stored)), source), "dbf");
  if (!file) throw Error("database {} does not exist", stored);
  return {*file, *file};
}

// An area without a path fits only a source without a file, which is how a view appears. Otherwise
// the file names must agree, and the full paths too if the source's file exists.
bool HoldsSource(const WorkArea& area, const Source& source) {
  const std::string& path = area.GetTable().Path();
  return path.empty()
             ? source.file.empty()
             : EqualsIgnoringCase(FileNameOf(path), FileNameOf(source.file)) &&
                   (!FindFile(source.file) || EqualsIgnoringCase(FullPath(path), FullPath(source.file)));
}

// `order` is a tag, which ASCENDING or DESCENDING may follow.
void ApplyOrder(WorkArea& area, const std::string& order, std::optional<bool> descending = std::nullopt) {
  if (order.empty()) return;
  TokenStream tokens(order);
  const std::string_view tag = tokens.ReadWord();
  // A word after the tag overrides the argument: "name DESCENDING" gives true, and another word
  // gives false.
  if (!tokens.AtEnd()) descending = tokens.IsKeyword("DESCENDING");
  area.SetOrder(tag, descending);
}

void Arrange(Runtime& runtime, const Object& cursor, WorkArea& area) {
  const int64_t direction = WholePart(cursor.GetProperty("OrderDirection"));
  // Direction 0 passes no preference, 2 means descending and other numbers mean ascending.
  ApplyOrder(area, TextOf(cursor, "Order"), direction == 0 ? std::nullopt : std::optional(direction == 2));
  const std::string filter = TextOf(cursor, "Filter");
  // Macros are expanded once, when the filter is set, and not again for each record.
  if (!filter.empty()) area.SetFilter(runtime.MakeFormula(ExpandMacros(runtime, filter)));
}

void Relate(Runtime& runtime, const Object& relation) {
  WorkArea& parent = AreaOf(runtime, TextOf(relation, "ParentAlias"));
  WorkArea& child = AreaOf(runtime, TextOf(relation, "ChildAlias"));
  const std::string order = TextOf(relation, "ChildOrder");
  if (!EqualsIgnoringCase(order, child.Order())) ApplyOrder(child, order);
  // Removing the relation first keeps a second OpenTables from adding it twice.
  parent.RemoveRelation(child);
  parent.AddRelation(runtime.MakeFormula(TextOf(relation, "RelationalExpr")), child);
  if (!relation.GetProperty("OneToMany").IsTrue()) return;
  std::vector<WorkArea*> children = parent.OneToMany();
  children.push_back(&child);
  parent.SetOneToMany(children);
}

class DataEnvironment final : public Object {
 public:
  DataEnvironment() : Object("") {
    AddEvent("BEFOREOPENTABLES");
    AddEvent("AFTERCLOSETABLES");
    AddBehaviour("OPENTABLES", [this](Runtime& runtime, auto) { return OpenTables(runtime); });
    AddBehaviour("CLOSETABLES", [this](Runtime& runtime, auto) { return CloseTables(runtime); });
  }

  // The members wait for the tables, which the environment's own Init opens.
  bool Initialize(Runtime& runtime, const References& arguments) override {
    // FireInit can succeed although OpenTables, called during it, had a member refuse; refused_
    // carries that answer here.
    return FireInit(runtime, arguments) && !refused_ && InitializeMembers(runtime);
  }

 private:
  struct Opened {
    std::string alias;
    std::string path;
  };

  bool OpenTables(Runtime& runtime) {
    // If the code of BEFOREOPENTABLES calls OpenTables itself, opening_ keeps the event from
    // firing again. The outer call then goes through the cursors once more and can reuse the areas
    // that are open by now.
    if (!opening_) {
      const auto restore = Temporarily(opening_, true);
      Invoke(runtime, "BEFOREOPENTABLES");
    }
    std::vector<std::string> aliases;
    ForEach("Cursor", [&](const Object& cursor) { aliases.push_back(Open(runtime, cursor)); });
    // Both ends of a relation must be open, so this waits for the last cursor.
    ForEach("Relation", [&](const Object& relation) { Relate(runtime, relation); });
    GoToStart(runtime, aliases);
    const int selected = runtime.Session().SelectedNumber();
    if (!InitializeMembers(runtime)) refused_ = true;
    // The members' own initialization may select another area or close this one, so the selection
    // is restored only if the area still exists.
    if (runtime.Session().Find(selected)) runtime.Session().Select(selected);
    return !refused_;
  }

  // Returns the alias.
  std::string Open(Runtime& runtime, const Object& cursor) {
    const Source source = FindSource(runtime, cursor);
    std::string alias = TextOf(cursor, "Alias");
    // A source "my orders.dbf" without an alias becomes "my_orders".
    if (alias.empty()) alias = ReplaceAll(StemOf(TextOf(cursor, "CursorSource")), " ", "_");
    // The order, filter and relations of a borrowed table are another report's.
    if (const WorkArea* other = runtime.Session().Find(alias); other && other->IsBorrowed()) {
      runtime.Session().Close(other->Number());
    }
    WorkArea* area = runtime.Session().Find(alias);
    if (!area || !HoldsSource(*area, source)) {
      area = &runtime.Use(source.name, alias, 0, !cursor.GetProperty("NoDataOnLoad").IsTrue());
      // An area that was already open and fits is not recorded, so it stays open after
      // CloseTables.
      opened_.push_back({area->Alias(), area->GetTable().Path()});
    }
    Arrange(runtime, cursor, *area);
    return area->Alias();
  }

  // Filters may name other tables, so no table moves before all are open. Children follow their parents.
  void GoToStart(Runtime& runtime, const std::vector<std::string>& aliases) {
    std::vector<std::string> children;
    ForEach("Relation", [&](const Object& relation) {
      // Takes the alias from the area, not from the property, because the search below compares
      // exactly, including case.
      children.push_back(AreaOf(runtime, TextOf(relation, "ChildAlias")).Alias());
    });
    for (const std::string& alias : aliases) {
      if (std::ranges::find(children, alias) == children.end()) AreaOf(runtime, alias).GoTop();
    }
    std::string initial = TextOf(*this, "InitialSelectedAlias");
    // An initial alias that is not open falls back to the first cursor.
    if (!runtime.Session().Find(initial) && !aliases.empty()) initial = aliases.front();
    if (const WorkArea* area = runtime.Session().Find(initial)) runtime.Session().Select(area->Number());
  }

  bool CloseTables(Runtime& runtime) {
    // The list is emptied before anything is closed, so a repeated call does not close the same
    // areas again.
    for (const auto& [alias, path] : std::exchange(opened_, {})) {
      const WorkArea* area = runtime.Session().Find(alias);
      // The alias may have been given to another table since, so the path has to match as well.
      if (area && area->GetTable().Path() == path) runtime.Session().Close(area->Number());
    }
    Invoke(runtime, "AFTERCLOSETABLES");
    return true;
  }

  template <typename Action>
  void ForEach(std::string_view baseClass, const Action& action) const {
    // Walks a copy of the list, so that an action may change the members.
    for (const auto& member : std::vector(Members())) {
      const VariablePtr base = member->FindProperty("BASECLASS");
      if (!base || base->Get() != Value(baseClass)) continue;
      try {
        action(*member);
      } catch (const Error& error) {
        throw Error("{}: {}", TextOf(*member, "Name"), error.what());
      }
    }
  }

  std::vector<Opened> opened_;
  bool opening_ = false;
  bool refused_ = false;
};

}  // namespace

std::shared_ptr<Object> MakeDataEnvironment() {
  return std::make_shared<DataEnvironment>();
}

}  // namespace norvex
