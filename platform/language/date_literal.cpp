#include "platform/language/date_literal.h"

#include <charconv>

#include "platform/language/forms.h"
#include "platform/table/calendar.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

// Takes a number from the front of the text, after any of the separators; 0 when there is none.
int TakeNumber(std::string_view& text, std::string_view separators) {
  text = TrimLeft(text, separators);
  uint16_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc()) text.remove_prefix(end - text.data());
  return number;
}

std::optional<int> SecondsOfDay(std::string_view text) {
  int hour = TakeNumber(text, " ,Tt");
  const int minute = TakeNumber(text, ":");
  const int second = TakeNumber(text, ":");
  const std::string half = ToUpper(Trim(text));
  if (half == "A" || half == "AM") {
    if (hour == 12) hour = 0;
  } else if (half == "P" || half == "PM") {
    if (hour < 12) hour += 12;
  } else if (!half.empty()) {
    return std::nullopt;
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return (hour * 60 + minute) * 60 + second;
}

Value StrictMoment(std::string_view literal) {
  std::string_view text = literal;
  const int year = TakeNumber(text, "^ ");
  const int month = TakeNumber(text, "-/. ");
  const auto date = MakeDate(year, month, TakeNumber(text, "-/. "));
  const auto seconds = SecondsOfDay(text);
  if (!date || !seconds) throw Error("{{{}}} is no valid date or time", Characters(literal, 0, 40));
  return text.empty() ? Value(*date) : Value(DateTime{MidnightOf(*date).seconds + *seconds});
}

}  // namespace

NodePtr ParseDateLiteral(std::string_view text) {
  text = Trim(text);
  const bool hasTime = text.find_first_of(":,") != std::string_view::npos;
  if (Trim(text, "^ /-.:,AaPpMm").empty()) return MakeConstant(hasTime ? Value(DateTime{}) : Value(Date{}));
  if (text.starts_with('^')) return MakeConstant(StrictMoment(text));
  return MakeFunctionCall(hasTime ? "CTOT" : "CTOD", {MakeConstant(text)});
}

}  // namespace norvex
