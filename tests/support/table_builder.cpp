/*
 * Composes index trees and database properties as strings of bytes and writes them beside tables
 * made with TableWriter. The tables must exist first, because WriteIndex() and WriteDatabase()
 * also change bytes in their headers. Leaf() and Node() give single nodes, Tree() joins them, and
 * WriteIndex() puts the trees behind a directory tree. Positions inside a tree count from the
 * start of the file, so Tree() must be told where its result will lie.
 */
#include "tests/support/table_builder.h"

#include <algorithm>
#include <span>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/table/bytes.h"

namespace norvex::test {
namespace {

constexpr size_t kNodeSize = 512;
constexpr uint64_t kNoNode = 0xFFFFFFFF;

std::string Node(int attributes, size_t count, uint64_t right, const std::string& front,
                 const std::string& back = "") {
  std::string node = LittleEndianBytes(attributes, 2) + LittleEndianBytes(count, 2) +
                     LittleEndianBytes(kNoNode, 4) + LittleEndianBytes(right, 4) + front;
  // Zeros fill the gap, so that `back` ends at the node's last byte. Both parts must fit into the
  // node together, since resize() would otherwise cut off the end of the front.
  node.resize(kNodeSize - back.size());
  return node + back;
}

// Entries of six bytes grow from the front, the key texts grow down from the back. With the filler
// ' ', "Ash  " and then "Aspen" give the counts 0 and 2, then 2 and 0, and the back reads
// "penAsh".
std::string Leaf(std::span<const IndexTag::Entry> entries, char filler, uint64_t right) {
  std::string front = std::string(2, '\0') + std::string(6, '\xFF') + "\x20\x08\x08\x06";
  std::string back;
  std::string previous;
  for (const auto& [key, record] : entries) {
    const size_t end = key.find_last_not_of(filler) + 1;
    // The limit matters where equal keys match on into the filler: a second "Ab   " matches in 5
    // places but stores only 2, and end - shared would wrap below zero.
    const size_t shared = std::min<size_t>(std::ranges::mismatch(key, previous).in1 - key.begin(), end);
    front += LittleEndianBytes(record, 4) + static_cast<char>(shared) + static_cast<char>(key.size() - end);
    back.insert(0, key.substr(shared, end - shared));
    previous = key;
  }
  return Node(2, entries.size(), right, front, back);
}

// The header, the root and the leaves of a tree that is to lie at `offset`.
std::string Tree(const IndexTag& tag, size_t offset) {
  std::string header(2 * kNodeSize, '\0');
  const auto put = [&](size_t place, const std::string& bytes) {
    header.replace(place, bytes.size(), bytes);
  };
  put(0, LittleEndianBytes(offset + header.size(), 4));
  put(12, LittleEndianBytes(tag.entries.empty() ? 1 : tag.entries[0].key.size(), 2));
  put(14, LittleEndianBytes(0x60 + (tag.unique ? 1 : 0) + (tag.condition.empty() ? 0 : 8), 1));
  put(494, tag.collation);
  put(502, LittleEndianBytes(tag.descending, 2));
  put(512, tag.expression + '\0' + tag.condition);
  // Without entries the root is itself an empty leaf, and there is no inner node.
  if (tag.entries.empty()) return header + Leaf({}, tag.filler, kNoNode);

  std::string children;
  std::string leaves;
  for (std::span rest = tag.entries; !rest.empty();) {
    const auto entries = rest.first(std::min<size_t>(2, rest.size()));
    rest = rest.subspan(entries.size());
    // Leaves follow the root without gaps: in a tree at 0 the third lies at 1024 + 512 + 2 * 512 =
    // 2560.
    const size_t leaf = offset + header.size() + kNodeSize + leaves.size();
    children += entries.back().key + BigEndianBytes(entries.back().record, 4) + BigEndianBytes(leaf, 4);
    leaves += Leaf(entries, tag.filler, rest.empty() ? kNoNode : leaf + kNodeSize);
  }
  return header + Node(1, leaves.size() / kNodeSize, kNoNode, children) + leaves;
}

// The length counts the whole property, itself included: "a comment" has 9 characters and gives
// 17.
std::string Property(char number, const std::string& text) {
  return LittleEndianBytes(text.size() + 8, 4) + LittleEndianBytes(1, 2) + number + text + '\0';
}

}  // namespace

void WriteTable(const std::string& path, const std::string& columns, const Rows& rows, int codePage) {
  const std::vector<Column> parsed = ParseColumns(columns);
  TableWriter writer(path, parsed, codePage);
  for (const auto& row : rows) {
    NamedFields fields;
    // Values go to columns by position. A shorter row leaves its last columns unset; a longer one
    // would read past `parsed`.
    for (size_t i = 0; i < row.size(); ++i) fields[parsed[i].name] = row[i];
    writer.Append(fields);
  }
  writer.Close();
}

void MarkDeleted(const std::string& path, const std::vector<int64_t>& records) {
  const std::string table = ReadFile(path);
  const size_t headerLength = LittleEndian(table, 8, 2);
  const size_t recordLength = LittleEndian(table, 10, 2);
  // A record's first byte is its deletion mark. With a header of 328 bytes and records of 5,
  // record 3 starts at 338.
  for (const int64_t record : records) Patch(path, headerLength + (record - 1) * recordLength, "*");
}

void Patch(const std::string& path, size_t offset, const std::string& bytes) {
  WriteFile(path, ReadFile(path).replace(offset, bytes.size(), bytes));
}

void WriteIndex(const std::string& tablePath, const std::vector<IndexTag>& tags) {
  IndexTag directory;
  for (const IndexTag& tag : tags)
    directory.entries.push_back({(tag.name + std::string(10, ' ')).substr(0, 10), 0});
  // A tree's size depends on the number of entries, not on their record numbers, so the directory
  // can be measured before the positions are known.
  const size_t start = Tree(directory, 0).size();
  std::string trees;
  for (size_t i = 0; i < tags.size(); ++i) {
    directory.entries[i].record = static_cast<uint32_t>(start + trees.size());
    trees += Tree(tags[i], start + trees.size());
  }
  // Sorting has to wait until here, because the loop above matches entries to tags by index.
  std::ranges::sort(directory.entries, {}, &IndexTag::Entry::key);
  WriteFile(ForceExtension(tablePath, "CDX"), Tree(directory, 0) + trees);
  Patch(tablePath, 28, {static_cast<char>(ReadFile(tablePath)[28] | 1)});
}

void WriteDatabase(const std::string& path, const std::vector<DatabaseTable>& tables,
                   const std::vector<DatabaseView>& views) {
  Rows rows = {{1, 1, "Database", "Database"}};
  const auto add = [&](int parent, const char* type, const std::string& name, const std::string& properties) {
    // The ID equals the row's place in the table, from 1, and children use it as their parent.
    const int id = static_cast<int>(rows.size()) + 1;
    rows.push_back({id, parent, type, name, Binary{properties}});
    return id;
  };
  for (const DatabaseTable& table : tables) {
    const int id = add(1, "Table", table.name, Property(7, "a comment") + Property(1, table.file));
    for (const std::string& name : table.longNames) add(id, "Field", name, "");
    const std::string file = *FindFile(ResolvePath(FolderOf(path), table.file));
    // The link back to the database fills the last 263 bytes of the table's header.
    Patch(file, LittleEndian(ReadFile(file), 8, 2) - 263, std::string(FileNameOf(path)));
  }
  for (const DatabaseView& view : views) {
    add(1, "View", view.name, Property(2, view.remote ? "\x07" : "\x06") + Property(42, view.sql));
  }
  WriteTable(path, "OBJECTID:I PARENTID:I OBJECTTYPE:C10 OBJECTNAME:C128 PROPERTY:M", rows);
}

}  // namespace norvex::test
