#pragma once

#include <string>
#include <vector>

#include "shared/classes/norvex/engine/any_file.h"

namespace norvex {

inline constexpr std::string_view ccXML_EXT = "xml";

// Writes a data file with an inline schema: one row for each printed record, and in it one column for each
// field of the report, holding what that field printed last while the record was the current one.
class XMLFile final : public AnyFile {
 public:
  explicit XMLFile(const Host& host) : AnyFile(host, {cnXML, cnCANNOT_INSTANCE_XML_FILES}) {}

 private:
  struct Cell {
    std::string cBoundedDataField;
    std::string text;
  };

  LayoutRules Rules() const override { return {.dataOnly = true}; }
  std::string_view Extension() const override { return ccXML_EXT; }
  ResultCode StartDocument() override;
  void BeginRecord(double percentage) override;
  void DrawObject(const PlacedObject& placed, const AnyObject& object, const AnyBand& band) override;
  void FinishDocument() override;
  void FillMail(MailItem& mail) override;

  void WriteSchema();
  void WriteRow();

  std::string cNewReportDataTableAlias;
  std::vector<Cell> row_;
  std::string rowText_;  // kept between rows, so that writing one allocates nothing
  bool hasRow_ = false;
};

}  // namespace norvex
