#pragma once

#include <memory>
#include <string>

#include "shared/classes/norvex/engine/host.h"
#include "shared/classes/norvex/engine/layout_rules.h"
#include "shared/classes/norvex/engine/report_definition.h"
#include "shared/classes/norvex/engine/report_model.h"

namespace norvex {

// What every step of reading a report works with.
struct Reading {
  const Host& host;
  const LayoutRules& rules;
  Evaluator& evaluator;
  std::string reportPath;  // the report's folder
  ReportModel& model;
};

// Where a band lies in the report definition, in report units.
struct BandArea {
  double lower;  // the top of the bar above the band
  double top;    // of its content
  double upper;  // its bottom
};

// Turns the records of labels, fields, lines, boxes and pictures into objects in the writer's units.
class ObjectReader {
 public:
  explicit ObjectReader(const Reading& reading)
      : reading_(reading),
        rules_(reading.rules),
        model_(reading.model),
        factor_(rules_.UnitsPerReportUnit()) {}

  static bool IsObject(const ReportRecord& record);
  std::unique_ptr<AnyObject> Read(const ReportRecord& record, const BandArea& area);

  // The heading text as a label, centred on the bottom edge of the band.
  std::unique_ptr<AnyObject> Heading(std::string_view text, const BandArea& area);

 private:
  // What a writer adds to a position and takes off a size.
  struct Deltas {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
  };

  std::unique_ptr<AnyObject> ReadKind(const ReportRecord& record);
  std::unique_ptr<AnyField> ReadLabel(const ReportRecord& record);
  std::unique_ptr<AnyField> ReadField(const ReportRecord& record);
  std::unique_ptr<AnyLine> ReadLine(const ReportRecord& record) const;
  std::unique_ptr<AnyBox> ReadBox(const ReportRecord& record) const;
  std::unique_ptr<AnyImage> ReadImage(const ReportRecord& record) const;
  void SetFont(AnyField& field, std::string_view name, int size, int style);
  Deltas DeltasOf(const ReportRecord& record) const;
  void ReadGeometry(AnyObject& object, const ReportRecord& record, const BandArea& area) const;
  void ReadDirectives(AnyObject& object, std::string_view comment);

  const Reading& reading_;
  const LayoutRules& rules_;
  ReportModel& model_;
  double factor_;
};

}  // namespace norvex
