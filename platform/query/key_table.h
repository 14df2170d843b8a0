#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/text/error.h"

namespace norvex::sql {

// Doubles a table of slots that each hold the hash of their key, and puts each slot that is not free in its
// place in the new one: at its hash, or the next free slot after it.
template <typename Slot, typename IsFree>
void DoubleSlots(std::vector<Slot>& slots, IsFree isFree) {
  std::vector<Slot> old(2 * slots.size());
  old.swap(slots);
  const size_t mask = slots.size() - 1;
  for (const Slot& slot : old) {
    if (isFree(slot)) continue;
    size_t place = slot.hash & mask;
    while (!isFree(slots[place])) place = (place + 1) & mask;
    slots[place] = slot;
  }
}

// A hash table from byte strings to values of up to eight bytes, kept flat for the sake of the caches. Each
// key has a slot of half a cache line that holds its hash, its value and, when it is short, the key itself;
// so a lookup mostly reads one line, and a longer key costs one more read of a shared buffer. Collisions go
// to the next free slot, and the table doubles before it is three quarters full.
template <typename Value, typename Hash = std::hash<std::string_view>>
requires std::is_trivially_copyable_v<Value> &&(sizeof(Value) <= 8) class KeyTable {
 public:
  size_t Size() const { return size_; }

  // The value of `key`, and whether the key is new, in which case its value is `value`. The reference is
  // valid until the next insertion.
  std::pair<Value&, bool> TryEmplace(std::string_view key, Value value) {
    return TryEmplace(key, HashOf(key), value);
  }

  // The same, for a key whose HashOf() is known.
  std::pair<Value&, bool> TryEmplace(std::string_view key, uint32_t hash, Value value) {
    if (4 * (size_ + 1) > 3 * slots_.size()) Grow();
    Slot& slot = slots_[Place(key, hash)];
    if (slot.length != kFree) return {slot.value, false};
    Fill(slot, key, hash, value);
    ++size_;
    return {slot.value, true};
  }

  // Null when the key is not in the table.
  const Value* Find(std::string_view key) const { return Find(key, HashOf(key)); }

  const Value* Find(std::string_view key, uint32_t hash) const {
    if (size_ == 0) return nullptr;
    const Slot& slot = slots_[Place(key, hash)];
    return slot.length == kFree ? nullptr : &slot.value;
  }

  static uint32_t HashOf(std::string_view key) { return static_cast<uint32_t>(Hash{}(key)); }

  // Starts reading the slot where a lookup of that hash begins, so that a loop can ask for the slots of the
  // keys that it will look up next while it works on the present one.
  void Prefetch(uint32_t hash) const { __builtin_prefetch(slots_.data() + (hash & (slots_.size() - 1))); }

  template <typename Visit>
  void ForEachValue(Visit visit) {
    for (Slot& slot : slots_) {
      if (slot.length != kFree) visit(slot.value);
    }
  }

 private:
  static constexpr size_t kInSlot = 16;
  static constexpr size_t kFirstCapacity = 16;
  static constexpr uint32_t kFree = UINT32_MAX;  // as a length, which no key in memory reaches

  struct alignas(32) Slot {
    uint32_t hash = 0;
    uint32_t length = kFree;
    Value value{};
    union {
      char bytes[kInSlot];
      size_t offset;  // in `longKeys_`
    } key{};
  };

  std::string_view KeyOf(const Slot& slot) const {
    if (slot.length <= kInSlot) return {slot.key.bytes, slot.length};
    return std::string_view(longKeys_).substr(slot.key.offset, slot.length);
  }

  // The slot of `key`, or the free one where it belongs.
  size_t Place(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t place = hash & mask;; place = (place + 1) & mask) {
      const Slot& slot = slots_[place];
      if (slot.length == kFree || (slot.hash == hash && slot.length == key.size() && KeyOf(slot) == key))
        return place;
    }
  }

  void Fill(Slot& slot, std::string_view key, uint32_t hash, Value value) {
    slot.hash = hash;
    slot.length = static_cast<uint32_t>(key.size());
    slot.value = value;
    if (key.size() <= kInSlot) {
      std::ranges::copy(key, slot.key.bytes);
    } else {
      slot.key.offset = longKeys_.size();
      longKeys_ += key;
    }
  }

  void Grow() {
    DoubleSlots(slots_, [](const Slot& slot) { return slot.length == kFree; });
  }

  std::vector<Slot> slots_ = std::vector<Slot>(kFirstCapacity);
  size_t size_ = 0;
  std::string longKeys_;
};

// Numbers byte strings in the order in which they first come, for as many keys as memory holds: each key
// takes 19 to 30 bytes beside its own. Each slot holds no more than a key's hash and its number, and the
// keys lie one after another in a buffer of their own, so a slot is an eighth of a cache line; a lookup
// reads the key's bytes only where the hashes agree. Collisions go to the next free slot, and
// the table doubles before it is three quarters full.
template <typename Hash = std::hash<std::string_view>>
class KeyNumbers {
 public:
  size_t Size() const { return ends_.size(); }

  // The number of `key`, whose HashOf() is `hash`, and whether it is new, in which case it is Size() before.
  std::pair<uint32_t, bool> Insert(std::string_view key, uint32_t hash) {
    if (4 * (Size() + 1) > 3 * slots_.size()) Grow();
    Slot& slot = slots_[Place(key, hash)];
    if (slot.number != kFree) return {slot.number, false};
    if (Size() >= kFree) throw Error("more than {} keys cannot be told apart", kFree);
    slot = {hash, static_cast<uint32_t>(Size())};
    bytes_ += key;
    ends_.push_back(bytes_.size());
    return {slot.number, true};
  }

  static uint32_t HashOf(std::string_view key) { return static_cast<uint32_t>(Hash{}(key)); }

  // Starts reading the slot where a lookup of that hash begins.
  void Prefetch(uint32_t hash) const { __builtin_prefetch(slots_.data() + (hash & (slots_.size() - 1))); }

 private:
  static constexpr size_t kFirstCapacity = 16;
  static constexpr uint32_t kFree = UINT32_MAX;  // as a number

  struct Slot {
    uint32_t hash = 0;
    uint32_t number = kFree;
  };

  std::string_view KeyOf(uint32_t number) const {
    const size_t start = number == 0 ? 0 : ends_[number - 1];
    return std::string_view(bytes_).substr(start, ends_[number] - start);
  }

  // The slot of `key`, or the free one where it belongs.
  size_t Place(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t place = hash & mask;; place = (place + 1) & mask) {
      const Slot& slot = slots_[place];
      if (slot.number == kFree || (slot.hash == hash && KeyOf(slot.number) == key)) return place;
    }
  }

  void Grow() {
    DoubleSlots(slots_, [](const Slot& slot) { return slot.number == kFree; });
  }

  std::vector<Slot> slots_ = std::vector<Slot>(kFirstCapacity);
  std::string bytes_;         // of every key, one after another
  std::vector<size_t> ends_;  // of each key in `bytes_`, by its number
};

}  // namespace norvex::sql
