// What the reader and the writer of table and memo files agree on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/column.h"

namespace norvex::dbf {

inline constexpr size_t kHeaderSize = 32;
inline constexpr size_t kDescriptorSize = 32;
inline constexpr size_t kBacklinkSize = 263;
inline constexpr size_t kMemoHeaderSize = 512;
inline constexpr size_t kMemoPrefixSize = 8;  // the kind and the length of a value

inline constexpr char kEndOfDescriptors = 0x0D;
inline constexpr char kDeletedMark = '*';
inline constexpr char kNullFlagsType = '0';

enum TableFlags { kHasIndex = 0x01, kHasMemo = 0x02, kIsDatabase = 0x04 };
enum FieldFlags { kHidden = 0x01, kNullable = 0x02, kBinary = 0x04 };

// Where a field lies in its record.
struct FieldPlace {
  size_t offset = 0;
  int lengthBit = -1;  // among the null flags; -1 for none
  int nullBit = -1;
};

// Gives out the bits of the null flags, and returns how many there are.
int AssignFlagBits(const std::vector<Column>& columns, std::vector<FieldPlace>& places);

int CodePageOfMark(uint8_t mark);  // 1252 for none and for an unknown one
uint8_t MarkOfCodePage(int codePage);

std::string MemoPathOf(std::string_view tablePath);
std::string IndexPathOf(std::string_view tablePath);

}  // namespace norvex::dbf
