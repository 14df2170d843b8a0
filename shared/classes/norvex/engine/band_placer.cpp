#include "shared/classes/norvex/engine/band_placer.h"

#include <algorithm>
#include <utility>

namespace norvex {
namespace {

// The others frame a page or a column, and cannot themselves go on to the next.
double PageTop(const PageMetrics& page, const LayoutRules& rules) {
  const double belowOffset = page.nTopMargin - page.nPhysicalPaperTopMargin;
  switch (rules.pageTop) {
    case LayoutRules::PageTop::kLessPrinterOffset: return belowOffset;
    case LayoutRules::PageTop::kLessPrinterOffsetButNotNegative: return std::max(belowOffset, 0.0);
    default: return page.nTopMargin;
  }
}

}  // namespace

BandPlacer::BandPlacer(Layout& layout, RecordPointer& records)
    : layout_(layout),
      model_(layout.model),
      page_(layout.model.page),
      records_(records),
      objects_(layout),
      spanning_(layout, objects_) {
  StartPage();
}

void BandPlacer::OpenReport() {
  if (model_.oTitleBand) PlaceTitle(*model_.oTitleBand);
  if (hasBody_ && !layout_.settings.lPlain && !Fits(*model_.oPageHeaderBand)) {
    PlacePageFooter();
    AddPage();
  }
  PlacePageHeader();
  InEachColumn(&BandPlacer::PlaceColumnHeader);
}

void BandPlacer::PlaceGroupHeader(int group, bool onNewPage) {
  AnyBand& header = *model_.aGroupBands[group - 1].header;
  if (onNewPage) {
    BreakPageBefore(header);
  } else {
    MakeRoomFor(header);
  }
  layout_.totals.ResetCalculations(group);
  InsertBand(header, {group, group});
}

void BandPlacer::PlaceDetail(ChangedGroups groups) {
  AnyBand& detail = *model_.oDetailBand;
  MakeRoomFor(detail);
  if (page_.FillsRows()) {
    layout_.nColumnLeftDelta = page_.ColumnLeft(nCurrentColumn);
    // The page has armed the first column; a later column's first band is a detail band.
    if (nCurrentColumn > columnsBegun_) {
      columnsBegun_ = nCurrentColumn;
      detail.lPrintInFirstWholeBand = true;
    }
  }
  layout_.totals.ProcessCalculations();

  layout_.evaluator.Try(detail.cOnEntry);
  rowHeight_ = layout_.settings.lSummary ? 0 : PlaceObjects(detail, groups);
  if (page_.FillsRows() && nCurrentColumn < page_.nColumns) {
    ++nCurrentColumn;
  } else {
    EndRow();
  }
  layout_.evaluator.Try(detail.cOnExit);
}

void BandPlacer::PlaceGroupFooter(int group) {
  AnyBand* footer = model_.aGroupBands[group - 1].footer.get();
  EndRow();
  if (!footer) return;
  MakeRoomFor(*footer);
  InsertBand(*footer, {group, group});
}

void BandPlacer::CloseReport() {
  AnyBand* summary = model_.oSummaryBand.get();
  const bool hasOwnPage = summary && summary->lStartOnNewPage;
  EndRow();
  if (hasOwnPage) {
    EndPage();
    AddPage();
    if (!layout_.rules.dataOnly) PlacePageHeader();
  } else if (summary) {
    MakeRoomFor(*summary);
  }
  if (summary) {
    InsertBand(*summary);
    spanning_.EndInSummary();
  }
  if (!hasOwnPage) {
    EndPage(/*isLastPage=*/true);
  } else if (summary->lPrintPageFooter && !layout_.rules.dataOnly) {
    PlacePageFooter(/*isLastPage=*/true);
  }
}

void BandPlacer::InsertBand(AnyBand& band, ChangedGroups groups) {
  layout_.evaluator.Try(band.cOnEntry);
  const double extent = PlaceObjects(band, groups);
  layout_.nHeight += extent;
  layout_.evaluator.Try(band.cOnExit);
}

// Returns how far the band reaches below nHeight, on the page where it ends.
double BandPlacer::PlaceObjects(AnyBand& band, ChangedGroups groups) {
  BandOutput output(layout_, objects_, spanning_, band);
  output.PlaceItems(groups);
  PlaceOverflow(band, output);
  output.PlaceBottomItems();
  PlaceOverflow(band, output);  // a text tied to the bottom may stretch too
  if (ContinuesOnNextPage(band) && output.Extent() > 0) hasBody_ = true;
  return output.Extent();
}

void BandPlacer::PlaceOverflow(AnyBand& band, BandOutput& output) {
  if (!ContinuesOnNextPage(band)) band.aOverItems.clear();
  while (!band.aOverItems.empty()) {
    output.EndPart();
    if (band.nBandType == cnBAND_TITLE_REPOBJ_CODE) {
      BreakTitlePage(band);
    } else {
      PlaceColumnFooter();
      if (HasNextColumn(layout_.rules.overflowTakesNextColumn)) {
        StartNextColumn();
      } else {
        PlacePageFooter();
        AddPage();
        PlacePageHeader();
        PlaceColumnHeader();
      }
    }
    output.PlaceOverItems();
  }
}

// The page header follows the end of the title, and a title on pages of its own has no page footer either.
void BandPlacer::BreakTitlePage(const AnyBand& title) {
  if (!title.lStartOnNewPage) PlacePageFooter();
  AddPage();
}

void BandPlacer::PlaceTitle(AnyBand& title) {
  layout_.evaluator.Try(title.cOnEntry);
  const double extent = PlaceObjects(title, {});
  if (title.lStartOnNewPage) {
    spanning_.PlaceOnTitlePage();
    AddPage();
  } else {
    layout_.nHeight += extent;
    hasBody_ = extent > 0;
  }
  layout_.evaluator.Try(title.cOnExit);
}

void BandPlacer::PlacePageHeader() {
  if (layout_.settings.lPlain) {
    PlacePlainPageHeader(*model_.oPageHeaderBand);
  } else {
    InsertBand(*model_.oPageHeaderBand);
  }
  nColumnTop = layout_.nHeight;
}

// A plain report keeps the header's room, and the frames that start in it.
void BandPlacer::PlacePlainPageHeader(AnyBand& header) {
  for (const auto& object : header.aItems) {
    if (object->SpansBands() && layout_.evaluator.Holds(object->cPrintWhen)) {
      spanning_.PlaceWithBand(*object, header);
    }
  }
  header.aOverItems.clear();
  if (!layout_.rules.dataOnly) layout_.nHeight += header.nHeight;
  layout_.evaluator.Try(header.cOnExit);
}

void BandPlacer::PlacePageFooter(bool isLastPage) {
  layout_.nHeight = layout_.PageFooterTop();
  layout_.nColumnLeftDelta = 0;
  InsertBand(*model_.oPageFooterBand);
  spanning_.PlaceWithPageFooter(isLastPage);
}

void BandPlacer::PlaceColumnHeader() {
  if (model_.oColumnHeaderBand) InsertBand(*model_.oColumnHeaderBand);
}

void BandPlacer::PlaceColumnFooter() {
  if (!model_.oColumnFooterBand) return;
  layout_.nHeight = layout_.ColumnFooterTop();
  InsertBand(*model_.oColumnFooterBand);
}

// Columns that are filled from left to right are all begun and ended together; others one at a time.
void BandPlacer::InEachColumn(void (BandPlacer::*place)()) {
  if (!page_.FillsRows()) return (this->*place)();
  const double top = layout_.nHeight;
  for (int column = 1; column <= page_.nColumns; ++column) {
    layout_.nHeight = top;
    layout_.nColumnLeftDelta = page_.ColumnLeft(column);
    (this->*place)();
  }
  layout_.nColumnLeftDelta = 0;
}

void BandPlacer::RepeatGroupHeaders(const AnyBand& next) {
  for (const ReportGroup& group : model_.aGroupBands) {
    if (group.header.get() == &next) break;
    if (group.header->lPrintOnEachPage) InsertBand(*group.header);
  }
}

// By its designed height, before it stretches or loses blank lines. A band must not end inside the page
// footer, as split texts do not; a run that draws nothing has nothing to keep clear of it.
bool BandPlacer::Fits(const AnyBand& band) const {
  const bool addsOffset =
      layout_.rules.fitTestAddsPrinterOffset || (page_.lWholePage && !layout_.rules.dataOnly);
  const double offset = addsOffset ? page_.nPhysicalPaperTopMargin : 0;
  const double footer = layout_.rules.dataOnly ? 0 : layout_.FooterOverlap();
  return !Exceeds(layout_.nHeight + band.nHeight + std::max(offset, footer), page_.nPageHeight);
}

void BandPlacer::MakeRoomFor(const AnyBand& band) {
  if (Fits(band) || !hasBody_) return;
  if (HasNextColumn()) {
    records_.OnLastPrinted([&] { PlaceColumnFooter(); });
    StartNextColumn();
  } else {
    BreakPageBefore(band);
  }
}

void BandPlacer::BreakPageBefore(const AnyBand& band) {
  records_.OnLastPrinted([&] { EndPage(); });
  AddPage();
  PlacePageHeader();
  InEachColumn(&BandPlacer::PlaceColumnHeader);
  const bool endsGroups =
      OneOf<cnBAND_GROUP_FOOTER_REPOBJ_CODE, cnBAND_SUMMARY_REPOBJ_CODE>::Accepts(band.nBandType);
  if (!endsGroups) RepeatGroupHeaders(band);
}

// What follows starts below the detail bands placed so far, even if they have not filled their row.
void BandPlacer::EndRow() {
  layout_.nHeight += std::exchange(rowHeight_, 0);
  if (!page_.FillsRows()) return;
  nCurrentColumn = 1;
  layout_.nColumnLeftDelta = 0;
}

void BandPlacer::EndPage(bool isLastPage) {
  InEachColumn(&BandPlacer::PlaceColumnFooter);
  PlacePageFooter(isLastPage);
}

bool BandPlacer::HasNextColumn(bool inAnyOrder) const {
  return nCurrentColumn < page_.nColumns && (inAnyOrder || !page_.FillsRows());
}

void BandPlacer::StartNextColumn() {
  layout_.nHeight = nColumnTop;
  layout_.nColumnLeftDelta = page_.ColumnLeft(++nCurrentColumn);
  ArmFirstWholeBands();
  PlaceColumnHeader();
}

void BandPlacer::AddPage() {
  StartPage();
  if (layout_.writer) layout_.writer->AddPage(layout_.nPage);
}

void BandPlacer::StartPage() {
  // The initial values of the page's variables still see the old page number: this run's, not the one that
  // a page count or an earlier run left behind.
  Runtime& runtime = layout_.evaluator.GetRuntime();
  runtime.PageNumber() = layout_.nPage;
  layout_.totals.ResetCalculations(cnRESET_ON_PAGE);
  runtime.PageNumber() = ++layout_.nPage;
  layout_.nHeight = PageTop(page_, layout_.rules);
  layout_.nColumnLeftDelta = 0;
  nCurrentColumn = 1;
  rowHeight_ = 0;
  hasBody_ = false;
  columnsBegun_ = 1;
  ArmFirstWholeBands();
}

// Their next output is the first whole one on the page or in the column.
void BandPlacer::ArmFirstWholeBands() {
  model_.ForEachRunningBand([](AnyBand& band) { band.lPrintInFirstWholeBand = true; });
}

}  // namespace norvex
