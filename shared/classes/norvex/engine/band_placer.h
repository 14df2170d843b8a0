#pragma once

#include "shared/classes/norvex/engine/band_output.h"
#include "shared/classes/norvex/engine/record_pointer.h"

namespace norvex {

// Places bands one below the other, and breaks columns and pages with the footers and headers that this
// needs. The record loop says which band comes when.
class BandPlacer {
 public:
  // Begins page 1.
  BandPlacer(Layout& layout, RecordPointer& records);

  // The title and the headers of the first page.
  void OpenReport();
  void PlaceGroupHeader(int group, bool onNewPage);
  void PlaceDetail(ChangedGroups groups);
  void PlaceGroupFooter(int group);
  // The summary and the footers of the last page.
  void CloseReport();

 private:
  // Bands.
  void InsertBand(AnyBand& band, ChangedGroups groups = {});
  double PlaceObjects(AnyBand& band, ChangedGroups groups);
  void PlaceOverflow(AnyBand& band, BandOutput& output);
  void BreakTitlePage(const AnyBand& title);
  void PlaceTitle(AnyBand& title);
  void PlacePageHeader();
  void PlacePlainPageHeader(AnyBand& header);
  void PlacePageFooter(bool isLastPage = false);
  void PlaceColumnHeader();
  void PlaceColumnFooter();
  void InEachColumn(void (BandPlacer::*place)());
  void RepeatGroupHeaders(const AnyBand& next);

  // Breaks.
  bool Fits(const AnyBand& band) const;
  void MakeRoomFor(const AnyBand& band);
  void BreakPageBefore(const AnyBand& band);
  void EndRow();
  void EndPage(bool isLastPage = false);
  bool HasNextColumn(bool inAnyOrder = false) const;
  void StartNextColumn();
  void AddPage();
  void StartPage();
  void ArmFirstWholeBands();

  Layout& layout_;
  ReportModel& model_;
  const PageMetrics& page_;
  RecordPointer& records_;
  ObjectPlacer objects_;
  SpanningShapes spanning_;

  int nCurrentColumn = 1;
  double nColumnTop = 0;
  double rowHeight_ = 0;  // of the detail bands that stand side by side at nHeight
  bool hasBody_ = false;  // the page holds more than its headers, so that a break would make room
  int columnsBegun_ = 1;  // of columns filled from left to right, those that hold a detail band on the page
};

}  // namespace norvex
