#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shared/classes/norvex/engine/page_metrics.h"
#include "shared/classes/norvex/engine/report_objects.h"

namespace norvex {

using ObjectList = std::vector<std::unique_ptr<AnyObject>>;

struct AnyBand {
  explicit AnyBand(BandType type) : nBandType(type) {}

  BandType nBandType;
  Extent nHeight{0, kIgnoreOthers};
  ReportExpression cOnEntry;
  ReportExpression cOnExit;
  bool lStartOnNewPage = false;
  bool lConstantBandHeight = false;
  bool lPrintPageFooter = false;  // a summary on a page of its own asks for the page footer there
  bool lPrintOnEachPage = false;  // a group header is repeated

  ObjectList aItems;  // in the order of output
  std::vector<AnyField*> aTotalFields;
  ObjectList aOverItems;               // copies that wait for the next page or column
  bool lPrintInFirstWholeBand = true;  // its next output is the first on this page
};

struct ReportGroup {
  ReportExpression cExpression;
  std::unique_ptr<AnyBand> header;
  std::unique_ptr<AnyBand> footer;  // may be null
  Value currentValue;
};

struct AnyVariable {
  std::string cName;
  ReportExpression uValueToStore;
  ReportExpression uInitialValue;
  TotalType nTotalType = cnTOTAL_NONE;
  int nResetAt = 0;
  RunningTotal total;  // for an average or a spread, which the variable alone cannot carry on
  Value nCalculatedValue;
};

struct MultyBandObject {
  AnyShape* shape;
  double bottom;  // in the report definition
  AnyBand* band;
};

// A "ReportContents=" directive.
struct ContentsField {
  std::string key;  // the field's cReportObjectName
  std::string caption;
};

// One report definition, read for one writer.
struct ReportModel {
  PageMetrics page;
  std::string_view cFontName = "Courier New";
  int nFontSize = 9;
  int nFontStyle = 0;

  // The page header, detail and page footer bands always exist.
  std::unique_ptr<AnyBand> oTitleBand;
  std::unique_ptr<AnyBand> oPageHeaderBand = std::make_unique<AnyBand>(cnBAND_PAGE_HEADER_REPOBJ_CODE);
  std::unique_ptr<AnyBand> oColumnHeaderBand;
  std::unique_ptr<AnyBand> oDetailBand = std::make_unique<AnyBand>(cnBAND_DETAIL_REPOBJ_CODE);
  std::unique_ptr<AnyBand> oColumnFooterBand;
  std::unique_ptr<AnyBand> oPageFooterBand = std::make_unique<AnyBand>(cnBAND_PAGE_FOOTER_REPOBJ_CODE);
  std::unique_ptr<AnyBand> oSummaryBand;
  std::vector<ReportGroup> aGroupBands;  // from the outermost inwards

  std::vector<AnyVariable> aVariables;
  std::vector<MultyBandObject> aMultyBandObject;
  std::vector<ContentsField> aContentsField;
  int nFieldNumber = 0;  // how many fields it has
  bool lPageTotalIsUsed = false;

  // The page header, page footer, detail and summary bands, then each group's header and footer.
  template <typename Visit>
  void ForEachRunningBand(Visit visit) {
    for (AnyBand* band :
         {oPageHeaderBand.get(), oPageFooterBand.get(), oDetailBand.get(), oSummaryBand.get()}) {
      if (band) visit(*band);
    }
    for (ReportGroup& group : aGroupBands) {
      visit(*group.header);
      if (group.footer) visit(*group.footer);
    }
  }

  // A copy of the text that lives as long as the model.
  std::string_view Intern(std::string_view text) { return *texts_.emplace(text).first; }

 private:
  std::set<std::string> texts_;
};

}  // namespace norvex
