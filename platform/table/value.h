#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace norvex {

class Object;  // an instance of a class of the report language

struct Null {
  bool operator==(const Null&) const = default;
};

// A number remembers how many decimals it is written with: 12.50 from a column with two is not shown as 12.5.
struct Number {
  double value = 0;
  int decimals = 0;
  bool operator==(const Number& other) const { return value == other.value; }
};

struct Currency {
  static constexpr int64_t kScale = 10000;
  int64_t units = 0;  // ten-thousandths
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a literal 0
  auto operator<=>(const Currency&) const = default;
};

struct Date {
  int32_t julianDay = 0;  // 2440588 is 1970-01-01; 0 is the empty date
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a literal 0
  auto operator<=>(const Date&) const = default;
};

struct DateTime {
  static constexpr int64_t kSecondsPerDay = 86400;
  int64_t seconds = 0;  // Julian day x kSecondsPerDay + seconds since midnight; 0 is the empty date-time
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a literal 0
  auto operator<=>(const DateTime&) const = default;
};

// Bytes that are no text: varbinary, blob and General fields.
struct Binary {
  std::string bytes;
  auto operator<=>(const Binary&) const = default;
};

// What a field holds and an expression yields. A new one is false, like a new variable.
class Value {
 public:
  enum class Type { kLogical, kNull, kNumber, kCurrency, kDate, kDateTime, kText, kBinary, kObject };

  Value() = default;
  Value(bool logical) : data_(logical) {}
  Value(Null null) : data_(null) {}
  Value(int number) : data_(Number{static_cast<double>(number)}) {}
  Value(Number number) : data_(number) {}
  Value(Currency currency) : data_(currency) {}
  Value(Date date) : data_(date) {}
  Value(DateTime dateTime) : data_(dateTime) {}
  Value(std::string text) : data_(std::move(text)) {}
  Value(std::string_view text) : data_(std::in_place_type<std::string>, text) {}
  Value(const char* text) : Value(std::string_view(text)) {}
  Value(Binary binary) : data_(std::move(binary)) {}
  Value(std::shared_ptr<Object> object) : data_(std::move(object)) {}
  Value(double) = delete;  // say how many decimals: Number{12.5, 2}

  Type GetType() const { return static_cast<Type>(data_.index()); }
  bool Is(Type type) const { return GetType() == type; }
  bool IsNull() const { return Is(Type::kNull); }
  bool IsLogical() const { return Is(Type::kLogical); }
  bool IsText() const { return Is(Type::kText); }
  bool IsNumeric() const { return Is(Type::kNumber) || Is(Type::kCurrency); }
  bool IsTrue() const { return IsLogical() && AsLogical(); }

  // Each throws an Error ("a number is expected, not a text") when the value is of another type.
  bool AsLogical() const { return Get<bool>(Type::kLogical); }
  Currency AsCurrency() const { return Get<Currency>(Type::kCurrency); }
  Date AsDate() const { return Get<Date>(Type::kDate); }
  DateTime AsDateTime() const { return Get<DateTime>(Type::kDateTime); }
  const std::string& AsText() const { return Get<std::string>(Type::kText); }
  std::string& AsText() { return const_cast<std::string&>(Get<std::string>(Type::kText)); }
  const Binary& AsBinary() const { return Get<Binary>(Type::kBinary); }
  const std::shared_ptr<Object>& AsObject() const { return Get<std::shared_ptr<Object>>(Type::kObject); }

  // A currency amount counts as a number with four decimals.
  Number AsNumber() const {
    const auto* currency = std::get_if<Currency>(&data_);
    return currency ? Number{static_cast<double>(currency->units) / Currency::kScale, 4}
                    : Get<Number>(Type::kNumber);
  }
  double AsDouble() const { return AsNumber().value; }

  // The same type and exactly the same content. The language's own comparisons are looser.
  bool operator==(const Value&) const = default;

 private:
  template <typename T>
  const T& Get(Type wanted) const {
    const T* content = std::get_if<T>(&data_);
    if (!content) ThrowMismatch(wanted);
    return *content;
  }
  [[noreturn]] void ThrowMismatch(Type wanted) const;

  std::variant<bool, Null, Number, Currency, Date, DateTime, std::string, Binary, std::shared_ptr<Object>>
      data_;
};

// "a number", "a text", ...: for error messages.
std::string_view Describe(Value::Type type);

}  // namespace norvex
