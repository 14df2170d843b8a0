#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/language/comparison.h"
#include "platform/query/key_table.h"

namespace norvex::sql {

// Appends bytes that are the same for values that belong in one group: texts that differ only in their
// trailing blanks, numbers that differ only by rounding noise, nulls.
void AppendHashKey(std::string& key, const Value& value);

// Finds by hashing the entries whose keys equal a given one as SQL compares them. A key has one value for
// each equality, and matches nothing when one of them is null.
//
// "=" compares texts up to the shorter one, which no single hash table can answer. So the entries are kept
// apart by the lengths of their texts, and hashed once for each length that they are cut to. Fields of fixed
// width need just one table.
class KeyIndex {
  struct HashTable;

 public:
  // A key that is looked up in two steps, so that a loop over many keys can prepare those that come next
  // while it works on the present one: the memory that their lookups read is then on its way.
  class Probe {
   public:
    std::vector<Value> key;

   private:
    friend class KeyIndex;
    std::string hashed_;
    uint32_t hash_ = 0;
    int64_t place_ = -1;                // in a table by number
    const HashTable* table_ = nullptr;  // when a single lookup answers the key, the table that it reads
    std::vector<uint32_t> found_;
  };

  explicit KeyIndex(std::vector<TextMatch> matches) : matches_(std::move(matches)) {}

  // In ascending order of `entry`, and before the first Find(). A key has one value for each match.
  void Add(std::span<const Value> key, uint32_t entry);

  // In ascending order; valid until the next call. Throws for a value of another type than the keys.
  std::span<const uint32_t> Find(std::span<const Value> key);

  // Of `probe.key`, which must not change before Find(probe).
  void Prepare(Probe& probe);
  // As Find(probe.key), but valid until the probe is prepared again.
  std::span<const uint32_t> Find(Probe& probe);

 private:
  using Lengths = std::vector<size_t>;  // in characters; 0 for a value that is never cut

  // The entries of one key: the only one, or where they start in `HashTable::entries`.
  struct Matches {
    uint32_t first;
    uint32_t count;
  };

  // All entries, sorted by key. Most keys of a join have a single entry, which a lookup then finds in the
  // slot of its key.
  //
  // Where every key is one whole number, and the numbers lie close together as those that count the rows of
  // a table do, a key's matches are found at its place in `byNumber` instead: a smaller table, read without
  // hashing or comparing.
  struct HashTable {
    KeyTable<Matches> keys;
    std::vector<uint32_t> entries;
    std::vector<Matches> byNumber;  // from `lowest` up; a count of 0 for a number that is no key
    int64_t lowest = 0;
  };

  struct Shape {
    std::vector<Value> keys;  // of each entry, one after another
    std::vector<uint32_t> entries;
    std::map<Lengths, HashTable> tables;
  };

  bool IsCut(std::span<const Value> key, size_t part) const;
  void Measure(std::span<const Value> key);
  const std::string& Hashed(std::span<const Value> key);
  const HashTable& TableOf(Shape& shape);
  void Fill(HashTable& table, const Shape& shape);
  std::vector<uint32_t> NumberKeys(KeyTable<Matches>& keys, const Shape& shape);
  bool FillByNumber(HashTable& table, const Shape& shape) const;
  const Matches* Lookup(const HashTable& table, std::span<const Value> key);
  static std::span<const uint32_t> EntriesOf(const HashTable& table, const Matches& matches);

  std::vector<TextMatch> matches_;
  std::map<Lengths, Shape> shapes_;
  std::vector<Value> sample_;

  // Kept between calls to spare allocations.
  Lengths lengths_;
  Lengths cut_;
  std::string hashed_;
  std::vector<uint32_t> found_;
};

}  // namespace norvex::sql
