#pragma once

#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "shared/classes/norvex/engine/any_file.h"

namespace norvex::test {

// Keeps what the engine lays out, by any rules.
class RecordingWriter : public AnyFile {
 public:
  RecordingWriter(const Host& host, const LayoutRules& rules)
      : AnyFile(host, {cnPDF, cnERR_CREATING_FILE}), rules(rules) {}

  LayoutRules rules;
  std::vector<std::vector<PreviewRow>> pages{1};
  std::vector<std::vector<MissingPicture>> missingPictures{1};  // of each page
  std::vector<std::vector<DeletedRecord>> deletedRecords{1};    // of each page
  // What the file of each picture held when it was drawn: a General field's lasts only as long as the run.
  std::vector<std::string> pictures;

 private:
  LayoutRules Rules() const override { return rules; }
  std::string_view Extension() const override { return "recorded"; }
  void AddPage(int /*page*/) override {
    pages.emplace_back();
    missingPictures.emplace_back();
    deletedRecords.emplace_back();
  }
  void DrawObject(const PlacedObject& placed, const AnyObject& /*object*/, const AnyBand& /*band*/) override {
    pages.back().push_back({placed, ++count_});
    if (placed.nObjectType == cnREPOBJ_IMAGE)
      pictures.push_back(FindFile(placed.mSource) ? ReadFile(placed.mSource) : "");
  }
  void LeaveOutPicture(const MissingPicture& picture) override { missingPictures.back().push_back(picture); }
  void PrintDeletedRecord(const DeletedRecord& record) override { deletedRecords.back().push_back(record); }

  int64_t count_ = 0;
};

}  // namespace norvex::test
