#include "platform/table/index_file.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "platform/table/bytes.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr size_t kNodeSize = 512;
constexpr size_t kTreeHeaderSize = 1024;
constexpr size_t kLongestKey = 254;
constexpr size_t kInteriorEntriesOffset = 12;
constexpr size_t kLeafEntriesOffset = 24;
constexpr uint64_t kNoNode = 0xFFFFFFFF;
constexpr int kLeafAttribute = 2;
constexpr int kUniqueOption = 1;
constexpr int kConditionOption = 8;

// Takes the lowest `count` bits off `bits`.
uint64_t TakeBits(uint64_t& bits, size_t count) {
  const uint64_t taken = bits & ((uint64_t{1} << count) - 1);
  bits >>= count;
  return taken;
}

}  // namespace

void IndexFile::Corrupt(std::string_view what) const {
  throw Error("{}: the index is corrupt: {}", file_.Path(), what);
}

std::vector<IndexFile::Tree> IndexFile::Tags() const {
  std::map<uint64_t, std::string> names;
  Walk(ReadTree(0), ' ', [&](std::string_view name, uint64_t offset) {
    names[offset] = ToUpper(codePage_.Decode(TrimRight(UpToZero(name))));
  });
  std::vector<Tree> tags;
  for (const auto& [offset, name] : names) {
    tags.push_back(ReadTree(offset));
    tags.back().info.name = name;
  }
  return tags;
}

IndexFile::Tree IndexFile::ReadTree(uint64_t offset) const {
  const std::string bytes = file_.Read(offset, kTreeHeaderSize);
  const std::string_view header = bytes;
  const std::string_view key = UpToZero(header.substr(kNodeSize));
  const std::string_view condition =
      UpToZero(header.substr(std::min(kNodeSize + key.size() + 1, header.size())));
  const std::string_view collation = Trim(UpToZero(TrimLeft(header.substr(492, 10), {"\0", 1})));
  return {.info = {.keyExpression = codePage_.Decode(key),
                   .forExpression = (header[14] & kConditionOption) != 0 ? codePage_.Decode(condition) : "",
                   .descending = LittleEndian(header, 502, 2) != 0,
                   .unique = (header[14] & kUniqueOption) != 0},
          .root = LittleEndian(header, 0, 4),
          .keySize = LittleEndian(header, 12, 2),
          .collated = !collation.empty() && !EqualsIgnoringCase(collation, "MACHINE")};
}

void IndexFile::Walk(const Tree& tree, char filler, const Visitor& visit) const {
  if (tree.keySize > kLongestKey) Corrupt("a key length is impossible");
  std::string key(tree.keySize, filler);
  std::unordered_set<uint64_t> seen;
  for (uint64_t offset = tree.root; offset != kNoNode;) {
    if (offset % kNodeSize != 0 || offset < kTreeHeaderSize) Corrupt("a pointer is impossible");
    if (!seen.insert(offset).second) Corrupt("its nodes form a loop");
    const std::string node = file_.Read(offset, kNodeSize);
    if ((node[0] & kLeafAttribute) != 0) {
      WalkLeaf(node, key, filler, visit);
      offset = LittleEndian(node, 8, 4);
    } else {
      offset = FirstChild(node, tree.keySize);
    }
  }
}

uint64_t IndexFile::FirstChild(std::string_view node, size_t keySize) const {
  if (LittleEndian(node, 2, 2) == 0) Corrupt("an inner node is empty");
  return BigEndian(node, kInteriorEntriesOffset + keySize + 4, 4);
}

void IndexFile::WalkLeaf(std::string_view node, std::string& key, char filler, const Visitor& visit) const {
  const size_t count = LittleEndian(node, 2, 2);
  const auto byte = [&](size_t offset) -> size_t { return static_cast<unsigned char>(node[offset]); };
  const size_t entrySize = byte(23);
  const size_t entriesEnd = kLeafEntriesOffset + count * entrySize;
  if (count == 0) return;
  if (entrySize == 0 || entrySize > 8 || entriesEnd > kNodeSize || byte(20) > 48 || byte(21) > 8 ||
      byte(22) > 8) {
    Corrupt("a leaf has an impossible layout");
  }
  size_t keysBegin = kNodeSize;
  for (size_t entry = kLeafEntriesOffset; entry < entriesEnd; entry += entrySize) {
    uint64_t bits = LittleEndian(node, entry, entrySize);
    const uint64_t record = TakeBits(bits, byte(20));
    const size_t shared = TakeBits(bits, byte(21));
    const size_t trailing = TakeBits(bits, byte(22));
    const size_t stored = key.size() - shared - trailing;
    if (shared + trailing > key.size() || entriesEnd + stored > keysBegin)
      Corrupt("a key does not fit its leaf");
    keysBegin -= stored;
    node.copy(key.data() + shared, stored, keysBegin);
    std::fill_n(key.data() + shared + stored, trailing, filler);
    visit(key, record);
  }
}

}  // namespace norvex
