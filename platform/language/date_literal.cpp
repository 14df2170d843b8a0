/*
 * Turns the text of a date literal into a node: a constant if it is blank or starts with a caret,
 * otherwise a call that reads it at evaluation.
 */
#include "platform/language/date_literal.h"

#include "platform/language/dates.h"
#include "platform/language/forms.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

Value StrictMoment(std::string_view text, bool hasTime) {
  const DateTime moment = ParseDateTime(text, Settings());
  if (moment == DateTime()) throw Error("{{{}}} is no valid date or time", Characters(text, 0, 40));
  // A time without a colon is noticed by its value: "^2021-03-07 2 PM" yields 14:00 and stays a
  // DateTime.
  return hasTime || moment != MidnightOf(DateOf(moment)) ? Value(moment) : Value(DateOf(moment));
}

}  // namespace

NodePtr ParseDateLiteral(std::string_view text) {
  text = Trim(text);
  const bool hasTime = text.find_first_of(":,") != std::string_view::npos;
  if (Trim(text, "^ /-.:,AaPpMm").empty()) return MakeConstant(hasTime ? Value(DateTime{}) : Value(Date{}));
  if (text.starts_with('^')) return MakeConstant(StrictMoment(text, hasTime));
  return MakeFunctionCall(hasTime ? "CTOT" : "CTOD", {MakeConstant(text)});
}

}  // namespace norvex
