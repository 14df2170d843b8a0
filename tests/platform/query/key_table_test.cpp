#include "platform/query/key_table.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace norvex::sql {
namespace {

// Sends every key to the same slot, so that each one is told from the others by its bytes alone.
struct OneHash {
  size_t operator()(std::string_view) const { return 7; }
};

// Empty, short, as long as a slot holds and one byte longer, long, with zero bytes, and differing only at
// their ends; more of them than the first capacity holds.
std::vector<std::string> Keys() {
  std::vector<std::string> keys{"",
                                std::string(1, '\0'),
                                std::string(2, '\0'),
                                std::string(16, 'a'),
                                std::string(17, 'a'),
                                std::string(18, 'a'),
                                std::string(300, 'b')};
  for (int number = 0; number < 200; ++number) {
    keys.push_back(std::to_string(number));
    keys.push_back("a key too long for its slot " + std::to_string(number));
  }
  return keys;
}

template <typename Hash>
void ExpectEveryKeyKept() {
  const std::vector<std::string> keys = Keys();
  KeyTable<uint32_t, Hash> table;
  for (uint32_t number = 0; number < keys.size(); ++number) {
    EXPECT_TRUE(table.TryEmplace(keys[number], number).second) << keys[number];
  }
  for (uint32_t number = 0; number < keys.size(); ++number) {
    const auto [value, isNew] = table.TryEmplace(keys[number], 999);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(value, number) << keys[number];
    ASSERT_NE(table.Find(keys[number]), nullptr) << keys[number];
    EXPECT_EQ(*table.Find(keys[number]), number) << keys[number];
  }
  EXPECT_EQ(table.Size(), keys.size());
  std::vector<uint32_t> values;
  table.ForEachValue([&](uint32_t& value) { values.push_back(value); });
  std::ranges::sort(values);
  ASSERT_EQ(values.size(), keys.size());
  for (uint32_t number = 0; number < values.size(); ++number) EXPECT_EQ(values[number], number);
  for (const std::string& missing :
       {std::string(3, '\0'), std::string(15, 'a'), std::string(19, 'a'), std::string(299, 'b'),
        std::string("200"), std::string("a key too long")}) {
    EXPECT_EQ(table.Find(missing), nullptr) << missing;
  }
}

TEST(KeyTable, KeepsEveryKeyApartWhateverItsLengthAndHash) {
  ExpectEveryKeyKept<std::hash<std::string_view>>();
  ExpectEveryKeyKept<OneHash>();
}

TEST(KeyTable, AnEmptyTableFindsNothing) {
  const KeyTable<uint32_t> table;
  EXPECT_EQ(table.Find(""), nullptr);
  EXPECT_EQ(table.Size(), 0U);
}

}  // namespace
}  // namespace norvex::sql
