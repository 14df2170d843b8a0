#include "platform/table/database.h"

#include "platform/files/paths.h"
#include "platform/table/bytes.h"
#include "platform/table/table_file.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

enum Property { kTablePath = 1, kObjectClass = 2, kConnectionName = 32, kViewSql = 42 };
constexpr std::string_view kRemoteViewClass = "\x07";

// One record of a database container. Errors name the file.
class Entry {
 public:
  Entry(TableFile& file, RecordNumber record) : file_(file), record_(record) {}

  double Id(std::string_view column) const { return Read(column, Value::Type::kNumber).AsDouble(); }
  std::string Name(std::string_view column) const {
    return ToUpper(Trim(Read(column, Value::Type::kText).AsText()));
  }

  // Empty when the entry does not have it.
  std::string Get(Property property) const {
    constexpr size_t kPrefixSize = 7;
    for (std::string_view rest = file_.ReadMemo(record_, ColumnOf("PROPERTY")); !rest.empty();) {
      const size_t size = rest.size() < kPrefixSize ? 0 : LittleEndian(rest, 0, 4);
      if (size < kPrefixSize || size > rest.size()) Corrupt("PROPERTY");
      if (rest[kPrefixSize - 1] == property) {
        return CodePage::Get(file_.CodePageNumber())
            .Decode(UpToZero(rest.substr(kPrefixSize, size - kPrefixSize)));
      }
      rest.remove_prefix(size);
    }
    return {};
  }

 private:
  [[noreturn]] void Corrupt(std::string_view column) const {
    throw Error("{}: the database is corrupt: record {} has no valid {}", file_.Path(), record_, column);
  }

  size_t ColumnOf(std::string_view name) const {
    const auto column = file_.FindColumn(name);
    if (!column) Corrupt(name);
    return *column;
  }

  Value Read(std::string_view column, Value::Type type) const {
    Value value = file_.Read(record_, ColumnOf(column));
    if (!value.Is(type)) Corrupt(column);
    return value;
  }

  TableFile& file_;
  RecordNumber record_;
};

}  // namespace

Database::Database(std::string_view path) {
  TableFile file(path);
  path_ = file.Path();
  if (!file.FindColumn("OBJECTTYPE")) throw Error("{}: not a database", path_);
  std::map<double, std::string> tableNames;
  std::map<double, std::vector<std::string>> fieldNames;
  for (RecordNumber record = 1; record <= file.RecordCount(); ++record) {
    if (file.IsDeleted(record)) continue;
    const Entry entry(file, record);
    const std::string type = entry.Name("OBJECTTYPE");
    const std::string name = entry.Name("OBJECTNAME");
    if (type == "FIELD") {
      fieldNames[entry.Id("PARENTID")].push_back(name);
    } else if (type == "TABLE") {
      tableNames[entry.Id("OBJECTID")] = name;
      tables_[name].path = ResolvePath(FolderOf(path_), entry.Get(kTablePath));
    } else if (type == "VIEW") {
      views_[name] = {entry.Get(kViewSql),
                      entry.Get(kObjectClass) == kRemoteViewClass || !entry.Get(kConnectionName).empty()};
    }
  }
  for (const auto& [id, name] : tableNames) tables_[name].fields = std::move(fieldNames[id]);
}

std::optional<std::string> Database::FindTablePath(std::string_view name) const {
  const auto table = tables_.find(ToUpper(name));
  if (table == tables_.end()) return std::nullopt;
  const std::string& path = table->second.path;
  if (auto found = FindFile(path)) return found;
  // A table that was stored with a drive or a share has usually come along into the database's folder.
  return FindFile(ResolvePath(FolderOf(path_), FileNameOf(path))).value_or(path);
}

std::optional<Database::View> Database::FindView(std::string_view name) const {
  const auto view = views_.find(ToUpper(name));
  return view == views_.end() ? std::nullopt : std::optional(view->second);
}

std::vector<std::string> Database::FieldNames(std::string_view tablePath) const {
  std::vector<std::string> ofSameFileName;
  for (const auto& [name, table] : tables_) {
    if (EqualsIgnoringCase(table.path, tablePath)) return table.fields;
    if (EqualsIgnoringCase(FileNameOf(table.path), FileNameOf(tablePath))) ofSameFileName = table.fields;
  }
  return ofSameFileName;
}

}  // namespace norvex
