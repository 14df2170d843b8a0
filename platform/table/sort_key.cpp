#include "platform/table/sort_key.h"

#include <algorithm>
#include <bit>

#include "platform/table/bytes.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

using Type = Value::Type;

constexpr char kNotNull = '\x80';

std::string NumberKey(double number) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  const auto bits = std::bit_cast<uint64_t>(number + 0.0);  // the addition turns -0 into 0
  return kNotNull + BigEndianBytes((bits & kSign) != 0 ? ~bits : bits | kSign, 8);
}

Type Family(Type type) {
  if (type == Type::kCurrency) return Type::kNumber;
  return type == Type::kDateTime ? Type::kDate : type;
}

}  // namespace

std::string SortKey(const Value& value) {
  switch (value.GetType()) {
    case Type::kNull: return {'\0'};
    case Type::kLogical: return {kNotNull, value.AsLogical() ? 'T' : 'F'};
    case Type::kNumber:
    case Type::kCurrency: return NumberKey(value.AsDouble());
    case Type::kDate: return NumberKey(value.AsDate().julianDay);
    case Type::kDateTime:
      return NumberKey(static_cast<double>(value.AsDateTime().seconds) / DateTime::kSecondsPerDay);
    case Type::kText: return kNotNull + value.AsText();
    case Type::kBinary: return kNotNull + value.AsBinary().bytes;
    default: throw Error("an object cannot be a key");
  }
}

int CompareKeys(std::string_view left, std::string_view right) {
  const size_t common = std::min(left.size(), right.size());
  if (const int order = left.substr(0, common).compare(right.substr(0, common))) return order;
  const bool leftIsLonger = left.size() > common;
  for (const unsigned char byte : (leftIsLonger ? left : right).substr(common)) {
    if (byte != ' ') return (byte > ' ') == leftIsLonger ? 1 : -1;
  }
  return 0;
}

bool AreComparable(const Value& left, const Value& right) {
  return left.IsNull() || right.IsNull() || Family(left.GetType()) == Family(right.GetType());
}

}  // namespace norvex
