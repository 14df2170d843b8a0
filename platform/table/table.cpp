/*
 * Looks up columns by name and opens table files, giving a table the long field names from its
 * database when the backlink leads to one.
 */
#include "platform/table/table.h"

#include "platform/files/paths.h"
#include "platform/table/database.h"
#include "platform/table/table_file.h"
#include "platform/text/strings.h"

namespace norvex {

std::optional<size_t> Table::FindColumn(std::string_view name) const {
  const std::vector<Column>& columns = Columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    if (EqualsIgnoringCase(columns[i].name, name)) return i;
  }
  return std::nullopt;
}

std::shared_ptr<Table> OpenTable(std::string_view path) {
  auto table = std::make_shared<TableFile>(path);
  if (table->Backlink().empty()) return table;
  // A table that was moved together with its database may still name the old folder.
  for (const std::string_view link : {std::string_view(table->Backlink()), FileNameOf(table->Backlink())}) {
    // Both links are resolved against the table's own folder, and the first one found wins. When
    // neither is found, the names from the table's own header stay.
    if (const auto database = FindFile(ResolvePath(FolderOf(table->Path()), link))) {
      table->UseLongNames(Database(*database).FieldNames(table->Path()));
      break;
    }
  }
  return table;
}

}  // namespace norvex
