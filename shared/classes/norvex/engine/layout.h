#pragma once

#include <algorithm>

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

  // How far the page footer reaches above the end of the usable height. It starts a band bar above that end,
  // moved down by the top margin only where the rules say so; with a top margin narrower than a bar (a
  // printer with a small offset, a report on the whole page) the last band would otherwise print over it.
  double FooterOverlap() const {
    if (model.oPageFooterBand->nHeight == 0) return 0;
    return std::max(model.page.nPageHeight - PageFooterTop(), 0.0);
  }
};

}  // namespace norvex
