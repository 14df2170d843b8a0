#pragma once

#include "shared/classes/norvex/engine/export_settings.h"
#include "shared/classes/norvex/engine/layout_rules.h"
#include "shared/classes/norvex/engine/page_writer.h"
#include "shared/classes/norvex/engine/totals.h"

namespace norvex {

// One run of the layout: what the record loop, the band placer and the object placer share.
struct Layout {
  const RunSettings& settings;
  const LayoutRules& rules;
  const std::string& reportPath;
  ReportModel& model;
  Evaluator& evaluator;
  Totals& totals;
  PageWriter* writer;  // null in the page-count pass

  int nPage = 0;
  double nHeight = 0;  // where the current band starts
  double nColumnLeftDelta = 0;

  double ColumnFooterTop() const {
    return model.page.nPageHeight + (rules.footersAddTopMargin ? model.page.nTopMargin : 0);
  }

  double PageFooterTop() const {
    const AnyBand* above = model.oColumnFooterBand.get();
    return ColumnFooterTop() + (above && above->nHeight > 0 ? double{above->nHeight} : -rules.BandBar());
  }
};

}  // namespace norvex
