#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/language/expression.h"
#include "platform/text/error.h"

namespace norvex {

class Diagnostics;

// An expression of the report. One that does not parse fails each time that it is evaluated.
class ReportExpression {
 public:
  ReportExpression() = default;
  // `role` says in warnings what the expression is for ("field", "print-when"); it must be a literal.
  ReportExpression(std::string_view role, std::string_view source);

  bool Empty() const { return source_.empty(); }
  // How errors and warnings name it: its role and its text.
  std::string Name() const;

 private:
  friend class Evaluator;

  std::string_view role_;
  std::string source_;
  std::optional<Expression> parsed_;
  std::string syntaxError_;
};

// What a run keeps as it was, whatever its expressions do: told after every evaluation, failed or not. It may
// throw an Error, which ends the run.
class EvaluationGuard {
 public:
  virtual void After(const ReportExpression& expression) = 0;

 protected:
  ~EvaluationGuard() = default;
};

// Report code in an expression that did not come to an end. It would keep every later evaluation waiting as
// long, so no run goes on after it, not even one that only counts the pages.
class EndlessCode : public Error {
 public:
  using Error::Error;
};

// Evaluates report expressions on the current record. A failure becomes a warning and the run goes on, except
// for code that does not come to an end: that throws EndlessCode, naming the expression.
class Evaluator {
 public:
  Evaluator(Runtime& runtime, Diagnostics& diagnostics) : runtime_(runtime), diagnostics_(diagnostics) {}

  // Nothing for an expression that is empty or fails.
  std::optional<Value> Try(const ReportExpression& expression);
  // An empty text for one that is empty or fails.
  Value Evaluate(const ReportExpression& expression);
  // The value as a text without blanks around it; empty for null.
  std::string Text(const ReportExpression& expression);
  // True for an empty condition; false for null, and for one that fails or is not logical.
  bool Holds(const ReportExpression& condition) { return condition.Empty() || IsTrue(condition); }

  // The warning names the current record.
  void Warn(const ReportExpression& expression, std::string_view problem);
  void Warn(std::string message);
  // The current record of the selected table, as warnings name it; 0 for none.
  int64_t CurrentRecord() const;
  Runtime& GetRuntime() const { return runtime_; }
  // None outside a run.
  EvaluationGuard*& Guard() { return guard_; }

 private:
  bool IsTrue(const ReportExpression& condition);

  Runtime& runtime_;
  Diagnostics& diagnostics_;
  EvaluationGuard* guard_ = nullptr;
};

// How group values and repeated values are compared: whole, texts padded with blanks, null equal only to
// null.
bool IsSameValue(const Value& a, const Value& b);

}  // namespace norvex
