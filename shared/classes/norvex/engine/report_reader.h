#pragma once

#include <string_view>
#include <vector>

#include "shared/classes/norvex/engine/export_settings.h"
#include "shared/classes/norvex/engine/object_reader.h"

namespace norvex {

class Diagnostics;

// Builds the model of a report: its page, bands, objects and variables.
class ReportReader {
 public:
  ReportReader(const Reading& reading, const RunSettings& settings, Diagnostics& diagnostics)
      : reading_(reading), model_(reading.model), settings_(settings), diagnostics_(diagnostics) {}

  // False when the definition has no header record.
  bool Read(const ReportDefinition& definition);

 private:
  void ReadHeader(const ReportRecord& header);
  void ReadBands(const std::vector<ReportRecord>& records);
  AnyBand* BandFor(const ReportRecord& record);
  void TellMissingStandIn(const AnyField& field);
  void ProcessBand(AnyBand& band, const BandArea& area, const std::vector<const ReportRecord*>& records);
  void AddSpanningObject(AnyShape& shape, AnyBand& band, const BandArea& area, double bottom);
  void CrossBand(const AnyBand* band, const BandArea& area);
  void ArrangeBand(AnyBand& band) const;
  void ReserveFooters();

  const Reading& reading_;
  ReportModel& model_;
  const RunSettings& settings_;
  Diagnostics& diagnostics_;
  std::vector<size_t> openGroups_;           // those whose footer is still to come
  std::vector<std::string_view> fontsTold_;  // whose stand-in is missing
  bool hasDetail_ = false;
};

}  // namespace norvex
