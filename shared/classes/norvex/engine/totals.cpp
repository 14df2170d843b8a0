/*
 * Keeps report variables and total fields in step with the records of a run. Each variable lives
 * twice, as nCalculatedValue in the model and as a public variable of the runtime that report
 * expressions can read and change; Reset and Process write both. InitReportVariables has to come
 * first, then ProcessCalculations for each record, with ResetCalculations wherever a page or group
 * starts its totals again. Fields keep their totals in the model only, reached through pointers
 * collected by the constructor, so the model must outlive this object and its fields must not
 * move.
 */
#include "shared/classes/norvex/engine/totals.h"

#include <algorithm>

#include "platform/language/comparison.h"
#include "platform/language/runtime.h"
#include "platform/table/calendar.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// A base that is not a number counts as 0. The result keeps the larger number of decimals: 1.5 +
// 2.25 gives 3.75 with two.
Value Sum(const Value& base, const Value& addend) {
  const Number a = base.IsNumeric() ? base.AsNumber() : Number{};
  const Number b = addend.AsNumber();
  return Number{a.value + b.value, std::max(a.decimals, b.decimals)};
}

// The base of a lowest or highest step in the type of the new value. One that cannot be had so gives way.
Value ComparableBase(const Value& base, const Value& value, Runtime& runtime) {
  using Type = Value::Type;
  if (base.GetType() == value.GetType() || (base.IsNumeric() && value.IsNumeric())) return base;
  if (value.Is(Type::kDateTime) && base.Is(Type::kDate)) return MidnightOf(base.AsDate());
  if (value.Is(Type::kDate) && base.Is(Type::kDateTime)) return DateOf(base.AsDateTime());
  // Returning the new value makes Extreme compare it with itself, so it becomes the extreme. That
  // happens, for example, when the base is the number 0 and the first value is a date.
  if (!base.IsText() || !(value.Is(Type::kDate) || value.Is(Type::kDateTime))) return value;
  return runtime.Evaluate(fmt::format("{}({})", value.Is(Type::kDate) ? "CTOD" : "CTOT", Literal(base)));
}

Value Extreme(TotalType type, const Value& base, const Value& value) {
  // On a tie the base stays.
  const int order = Compare(base, value, TextMatch::kPadded);
  return (type == cnTOTAL_LOWEST ? order > 0 : order < 0) ? value : base;
}

// `base` is what the variable holds, which report code may have changed since the last step.
Value Step(AnyVariable& variable, const Value& base, const Value& result, Runtime& runtime) {
  Value value = result.IsNull() ? Value(0) : result;
  if (variable.nTotalType == cnTOTAL_NONE) return value;
  if (variable.nTotalType == cnTOTAL_COUNT) return Sum(base, 1);
  if (variable.nTotalType == cnTOTAL_SUM) return Sum(base, value);
  // Tests `result`, as `value` has already turned a null into 0. A count and a sum returned
  // earlier, so a null still adds 1 to a count.
  if (result.IsNull()) return variable.nCalculatedValue;
  if (variable.nTotalType == cnTOTAL_LOWEST || variable.nTotalType == cnTOTAL_HIGHEST) {
    return Extreme(variable.nTotalType, ComparableBase(base, value, runtime), value);
  }
  // From here on the base is ignored: these types work from variable.total, so a change that
  // report code makes to the variable is overwritten at the next step.
  variable.total.Add(value.AsNumber());
  return variable.total.Result(runtime.GetSettings().decimals);
}

}  // namespace

Totals::Totals(ReportModel& model, Evaluator& evaluator)
    : variables_(model.aVariables), evaluator_(evaluator), runtime_(evaluator.GetRuntime()) {
  model.ForEachRunningBand([&](AnyBand& band) {
    fields_.insert(fields_.end(), band.aTotalFields.begin(), band.aTotalFields.end());
  });
  // Declares all variables before any initial value is evaluated, so an expression can name one
  // that comes later in the list.
  for (const AnyVariable& variable : variables_) Global(variable);
}

Totals::~Totals() {
  // Variables that were found already declared are not in this list and survive with their last
  // value.
  for (const std::string& name : declared_) runtime_.ReleaseVariable(name);
}

void Totals::InitReportVariables() {
  for (AnyVariable& variable : variables_) Reset(variable);
  // Once more, for an initial value that names a later variable.
  ResetCalculations(cnRESET_ON_START_OF_REPORT);
  // Covers the fields with any reset point, where the call above reaches just those that reset at
  // the start of the report.
  for (AnyField* field : fields_) field->total.Reset();
}

void Totals::ResetCalculations(int resetPoint) {
  for (AnyVariable& variable : variables_) {
    if (variable.nResetAt == resetPoint) Reset(variable);
  }
  for (AnyField* field : fields_) {
    if (field->nResetAt == resetPoint) field->total.Reset();
  }
}

void Totals::ProcessCalculations() {
  // An expression that names an earlier variable sees its value for this record, but a later one
  // still holds that of the record before.
  for (AnyVariable& variable : variables_) Process(variable);
  for (AnyField* field : fields_) field->total.Add(evaluator_.Evaluate(field->cExpression));
}

// Looked up each time, because report code may release it.
Value& Totals::Global(const AnyVariable& variable) {
  if (Value* value = runtime_.FindVariable(variable.cName)) return *value;
  // A variable that report code released is declared again, yet its name is noted once, so the
  // destructor releases it once.
  if (std::ranges::find(declared_, variable.cName) == declared_.end()) declared_.push_back(variable.cName);
  return runtime_.DeclarePublic(variable.cName);
}

void Totals::Reset(AnyVariable& variable) {
  variable.total.Reset();
  variable.nCalculatedValue =
      variable.uInitialValue.Empty() ? Value(0) : evaluator_.Evaluate(variable.uInitialValue);
  Global(variable) = variable.nCalculatedValue;
}

void Totals::Process(AnyVariable& variable) {
  const auto result = evaluator_.Try(variable.uValueToStore);
  try {
    // Used when the expression gives no result. As a null it still raises a count, adds 0 to a sum
    // and leaves the other totals at their last calculated value.
    const Value fallback =
        variable.nTotalType == cnTOTAL_NONE && !variable.uValueToStore.Empty() ? Value("") : Null{};
    // If Step throws an Error, neither copy of the variable has been assigned yet, so both keep
    // their previous value and the run goes on to the next variable.
    variable.nCalculatedValue = Step(variable, Global(variable), result ? *result : fallback, runtime_);
    Global(variable) = variable.nCalculatedValue;
  } catch (const Error& error) {
    evaluator_.Warn(variable.uValueToStore, error.what());
  }
}

}  // namespace norvex
