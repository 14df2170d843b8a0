#pragma once

#include <string>
#include <vector>

#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// The report variables and the total fields of one model.
class Totals {
 public:
  // Declares the variables that do not exist yet, as public ones. They are released again with this object.
  Totals(ReportModel& model, Evaluator& evaluator);
  ~Totals();
  Totals(const Totals&) = delete;
  Totals& operator=(const Totals&) = delete;

  // The start of a run: every variable to its initial value, and every total field reset.
  void InitReportVariables();
  // `resetPoint` is cnRESET_ON_PAGE or the number of a group.
  void ResetCalculations(int resetPoint);
  // Takes the current record into account: first the variables, in order, then the fields.
  void ProcessCalculations();

 private:
  Value& Global(const AnyVariable& variable);
  void Reset(AnyVariable& variable);
  void Process(AnyVariable& variable);

  std::vector<AnyVariable>& variables_;
  std::vector<AnyField*> fields_;
  std::vector<std::string> declared_;
  Evaluator& evaluator_;
  Runtime& runtime_;
};

}  // namespace norvex
