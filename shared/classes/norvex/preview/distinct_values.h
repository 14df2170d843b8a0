#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace norvex {

// Keeps one of each distinct value and numbers them from 0. `Hash` must give equal values equal hashes.
template <class T, class Hash>
class DistinctValues {
 public:
  // The number of the value kept that equals `value`, which is kept when there is none.
  uint32_t Add(T value) {
    const size_t hash = Hash()(value);
    const auto [begin, end] = byHash_.equal_range(hash);
    for (auto same = begin; same != end; ++same) {
      if (values_[same->second] == value) return same->second;
    }
    const auto number = static_cast<uint32_t>(values_.size());
    values_.push_back(std::move(value));
    byHash_.emplace(hash, number);
    return number;
  }

  const T& operator[](uint32_t number) const { return values_[number]; }
  size_t Size() const { return values_.size(); }

  void Clear() {
    values_.clear();
    byHash_.clear();
  }

  // Without what the values hold elsewhere. A node of the hash table holds its pair and its link.
  size_t Bytes() const {
    return values_.capacity() * sizeof(T) + byHash_.bucket_count() * sizeof(void*) +
           byHash_.size() * (sizeof(std::pair<size_t, uint32_t>) + sizeof(void*));
  }

 private:
  std::vector<T> values_;
  std::unordered_multimap<size_t, uint32_t> byHash_;
};

}  // namespace norvex
