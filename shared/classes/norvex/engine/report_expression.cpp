/*
 * Parses each report expression once, when it is built, and evaluates it on demand against the
 * runtime. Evaluate(), Text() and IsTrue() go through Try(), which tells the guard, stops the run
 * on endless code and only then turns a failure into a warning. They differ in what they give when
 * there is no value. Warnings reach the diagnostics with the record that is current at that
 * moment.
 */
#include "shared/classes/norvex/engine/report_expression.h"

#include "platform/language/format.h"
#include "platform/language/interpreter.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/diagnostics.h"

namespace norvex {
namespace {

// Kept out of Evaluator::Try(), which runs for every expression of every record.
[[noreturn]] void StopEndless(const ReportExpression& expression, std::string_view failure) {
  throw EndlessCode("{}: {}", expression.Name(), failure);
}

}  // namespace

ReportExpression::ReportExpression(std::string_view role, std::string_view source)
    : role_(role), source_(Trim(source, kWhiteSpace)) {
  // An empty source leaves both parsed_ and syntaxError_ empty; Try() then gives nothing and does
  // not warn.
  if (source_.empty()) return;
  try {
    parsed_.emplace(source_);
  } catch (const Error& error) {
    // Kept instead of thrown, so that building the expression succeeds; Try() puts this text in
    // its warning.
    syntaxError_ = error.what();
  }
}

std::string ReportExpression::Name() const {
  return fmt::format("{} \"{}\"", role_, source_);
}

// Every path returns `value`, so that it is built where the caller wants it.
std::optional<Value> Evaluator::Try(const ReportExpression& expression) {
  std::optional<Value> value;
  if (!expression.parsed_) {
    if (!expression.Empty()) Warn(expression, expression.syntaxError_);
    return value;
  }
  const Interpreter& interpreter = runtime_.GetInterpreter();
  // An EndlessGo() no higher than this count dates from before the evaluation and does not stop
  // the run.
  const int64_t goesBefore = interpreter.Goes();
  std::string failure;
  try {
    value.emplace(expression.parsed_->Evaluate(runtime_));
  } catch (const Error& error) {
    failure = error.what();
  }
  // Before the warning, which names the record.
  if (guard_) guard_->After(expression);
  // Every record would wait as long for the code again.
  if (interpreter.EndlessGo() > goesBefore) [[unlikely]]
    StopEndless(expression, failure);
  if (!value) Warn(expression, failure);
  return value;
}

Value Evaluator::Evaluate(const ReportExpression& expression) {
  auto value = Try(expression);
  return value ? *std::move(value) : Value("");
}

std::string Evaluator::Text(const ReportExpression& expression) {
  const auto value = Try(expression);
  if (!value || value->IsNull()) return {};
  try {
    // Formatting can fail although the evaluation succeeded, so it has a handler of its own.
    return std::string(Trim(Transform(*value, "", runtime_.GetSettings()), kWhiteSpace));
  } catch (const Error& error) {
    Warn(expression, error.what());
    return {};
  }
}

bool Evaluator::IsTrue(const ReportExpression& condition) {
  const auto value = Try(condition);
  if (value && !value->IsLogical() && !value->IsNull()) {
    Warn(condition, fmt::format("gives {}, not a logical value", Describe(value->GetType())));
  }
  return value && value->IsTrue();
}

void Evaluator::Warn(const ReportExpression& expression, std::string_view problem) {
  Warn(fmt::format("{}: {}", expression.Name(), problem));
}

void Evaluator::Warn(std::string message) {
  diagnostics_.Warn(std::move(message), CurrentRecord());
}

int64_t Evaluator::CurrentRecord() const {
  const WorkArea* area = runtime_.Session().Selected();
  return area && !area->Eof() ? area->RecNo() : 0;
}

bool IsSameValue(const Value& a, const Value& b) {
  // "AB" and "AB  " are the same group value, but "AB" and " AB" differ, as only the right end is
  // trimmed.
  return a.IsText() && b.IsText() ? TrimRight(a.AsText()) == TrimRight(b.AsText()) : a == b;
}

}  // namespace norvex
