#include "platform/query/key_index.h"

#include <algorithm>
#include <cmath>

#include "platform/language/dates.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex::sql {
namespace {

template <typename T>
void AppendRaw(std::string& key, char kind, T value) {
  key += kind;
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendBytes(std::string& key, std::string_view bytes) {
  AppendRaw(key, 'C', static_cast<uint32_t>(bytes.size()));
  key += bytes;
}

// To thirteen digits, but at least five decimals.
double WithoutNoise(double number) {
  if (number == std::trunc(number) || !std::isnormal(number)) return number + 0.0;
  const double scale = std::pow(10.0, std::clamp(12 - std::floor(std::log10(std::abs(number))), 5.0, 300.0));
  return std::round(number * scale) / scale;
}

bool HasNull(std::span<const Value> key) {
  return std::ranges::any_of(key, &Value::IsNull);
}

}  // namespace

void AppendHashKey(std::string& key, const Value& value) {
  if (value.IsNull()) {
    key += 'X';
  } else if (value.IsNumeric()) {
    AppendRaw(key, 'N', WithoutNoise(value.AsDouble()));
  } else if (value.IsText()) {
    AppendBytes(key, TrimRight(value.AsText()));
  } else if (value.IsLogical()) {
    key += value.AsLogical() ? 'T' : 'F';
  } else if (IsCalendarValue(value)) {
    AppendRaw(key, 'D', MomentOf(value).seconds);
  } else {
    AppendBytes(key, value.AsBinary().bytes);
  }
}

void KeyIndex::Add(std::vector<Value> key, uint32_t entry) {
  if (HasNull(key)) return;
  if (sample_.empty()) sample_ = key;
  Measure(key);
  shapes_[lengths_].entries.emplace_back(std::move(key), entry);
}

std::span<const uint32_t> KeyIndex::Find(std::span<const Value> key) {
  found_.clear();
  if (shapes_.empty() || HasNull(key)) return found_;
  for (size_t part = 0; part < key.size(); ++part) {
    if (key[part].GetType() != sample_[part].GetType()) Compare(key[part], sample_[part], matches_[part]);
  }
  Measure(key);
  for (auto& [lengths, shape] : shapes_) {
    cut_ = lengths;
    for (size_t part = 0; part < key.size(); ++part) cut_[part] = std::min(cut_[part], lengths_[part]);
    const HashTable& table = TableOf(shape);
    const auto equal = table.find(Hashed(key));
    if (equal == table.end()) continue;
    if (shapes_.size() == 1) return equal->second;
    found_.insert(found_.end(), equal->second.begin(), equal->second.end());
  }
  std::ranges::sort(found_);
  return found_;
}

bool KeyIndex::IsCut(std::span<const Value> key, size_t part) const {
  return matches_[part] == TextMatch::kShorter && key[part].IsText();
}

void KeyIndex::Measure(std::span<const Value> key) {
  lengths_.assign(key.size(), 0);
  for (size_t part = 0; part < key.size(); ++part) {
    if (IsCut(key, part)) lengths_[part] = CharacterCount(key[part].AsText());
  }
}

const std::string& KeyIndex::Hashed(std::span<const Value> key) {
  hashed_.clear();
  for (size_t part = 0; part < key.size(); ++part) {
    if (IsCut(key, part)) {
      AppendBytes(hashed_, Characters(key[part].AsText(), 0, cut_[part]));
    } else {
      AppendHashKey(hashed_, key[part]);
    }
  }
  return hashed_;
}

const KeyIndex::HashTable& KeyIndex::TableOf(Shape& shape) {
  const auto [table, isNew] = shape.tables.try_emplace(cut_);
  if (isNew) {
    for (const auto& [key, entry] : shape.entries) table->second[Hashed(key)].push_back(entry);
  }
  return table->second;
}

}  // namespace norvex::sql
