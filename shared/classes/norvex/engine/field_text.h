#pragma once

#include "shared/classes/norvex/engine/layout_rules.h"
#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// What a field shows: its total if it has one, else the value of its expression.
Value ValueOf(const AnyField& field, Evaluator& evaluator);

// Formats that value with the field's picture into its cLinePerObject, and sets its lNumeric.
void FormatField(AnyField& field, Evaluator& evaluator, const LayoutRules& rules, ReportModel& model);

// A printed text of a contents field as its entry shows it and is sorted by: its first 254 characters, on one
// line, without trailing blanks.
std::string ProcessField(std::string_view source);

}  // namespace norvex
