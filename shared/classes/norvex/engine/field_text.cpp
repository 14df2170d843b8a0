/*
 * Turns a field's total or expression into the text that is printed. FormatField() first refreshes
 * the picture, then gets the value, formats it by its type and trims the result. Evaluation and
 * formatting problems leave an empty text instead of ending the run, except that ValueOf() does
 * not catch what it meets. ProcessField() is separate and shortens a text that is already printed.
 */
#include "shared/classes/norvex/engine/field_text.h"

#include <algorithm>

#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/engine/text_layout.h"

namespace norvex {
namespace {

// The picture is itself an expression, so it can differ from record to record. It is built again
// only when its text changes; a result that is no text warns and counts as an empty picture.
void UpdatePicture(AnyField& field, Evaluator& evaluator, ReportModel& model) {
  if (field.cFormat.Empty()) return;
  const Value value = evaluator.Evaluate(field.cFormat);
  if (!value.IsText())
    evaluator.Warn(field.cFormat, fmt::format("gives {}, not a text", Describe(value.GetType())));
  const std::string_view text = value.IsText() ? std::string_view(value.AsText()) : std::string_view();
  if (text == field.pictureText) return;
  field.pictureText = model.Intern(text);
  field.picture = Picture(text);
}

// Without a picture the number takes its default form. With one, the decimals setting is changed
// only while the picture is applied, since the same settings serve the rest of the run.
void AppendNumber(AnyField& field, const Value& number, Settings& settings) {
  constexpr int kAllDecimals = 18;
  if (field.pictureText.empty()) {
    field.cLinePerObject = DefaultText(number, settings);
    return;
  }
  const bool isScientific = field.pictureText.find('^') != std::string_view::npos;
  const int decimals = field.cDataType == 'C' ? kAllDecimals : isScientific ? 0 : number.AsNumber().decimals;
  const auto restore = Temporarily(settings.decimals, decimals);
  field.picture.Append(field.cLinePerObject, number, settings);
}

// A character text of 256 characters or more is copied as it is, while one of 255 still goes
// through the picture. The length test comes last because it may only be asked of a text.
void AppendValue(AnyField& field, const Value& value, Settings& settings) {
  constexpr size_t kLongestFormattedText = 255;
  const auto isTooLong = [&] {
    return field.cDataType == 'C' && CharacterCount(value.AsText()) > kLongestFormattedText;
  };
  if (value.IsText() && (field.pictureText.empty() || field.IsTotal() || isTooLong())) {
    field.cLinePerObject = value.AsText();
  } else if (value.Is(Value::Type::kNumber) && field.cDataType != 'D') {
    AppendNumber(field, value, settings);
  } else {
    field.picture.Append(field.cLinePerObject, value, settings);
  }
}

}  // namespace

Value ValueOf(const AnyField& field, Evaluator& evaluator) {
  if (field.IsTotal()) return field.total.Result(evaluator.GetRuntime().GetSettings().decimals);
  return evaluator.Evaluate(field.cExpression);
}

void FormatField(AnyField& field, Evaluator& evaluator, const LayoutRules& rules, ReportModel& model) {
  UpdatePicture(field, evaluator, model);
  const auto value = field.IsTotal() ? ValueOf(field, evaluator) : evaluator.Try(field.cExpression);
  std::string& text = field.cLinePerObject;
  text.clear();
  // This is set before the early return, so a field whose expression failed does not keep the flag
  // of the previous record.
  field.lNumeric = value && value->IsNumeric();
  if (!value) return;
  try {
    AppendValue(field, *value, evaluator.GetRuntime().GetSettings());
  } catch (const Error& error) {
    // The picture may have appended part of the text before it failed.
    text.clear();
    evaluator.Warn(field.cExpression, error.what());
  }
  text.resize(TrimRight(text).size());
  // Numbers lose their leading blanks too: "  12.50" becomes "12.50".
  if (field.lNumeric) text.erase(0, text.size() - TrimLeft(text).size());
  if (rules.tabsBecomeBlanks && field.cDataType == 'C') ExpandTabs(text);
}

std::string ProcessField(std::string_view source) {
  constexpr size_t kLongestTitle = 254;
  // The pair goes first, so that it gives one blank and not two.
  std::string title = ReplaceAll(Characters(source, 0, kLongestTitle), "\r\n", " ");
  std::ranges::replace_if(
      title, [](char character) { return character == '\r' || character == '\n'; }, ' ');
  title.resize(TrimRight(title).size());
  return title;
}

}  // namespace norvex
