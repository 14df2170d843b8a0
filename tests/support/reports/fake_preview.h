#pragma once

#include <string>
#include <vector>

#include "shared/classes/norvex/engine/any_file.h"

namespace norvex::test {

// A report laid out in pixels without a window, for testing a writer's SavePreview(). Tests may edit `pages`.
class FakePreview : public PreviewPages {
 public:
  FakePreview(const Host& host, const std::string& reportPath);

  const AnyFile& Renderer() const override { return *renderer_; }
  int TotalReportPages() const override { return static_cast<int>(pages.size()); }
  std::vector<PreviewRow> RowsOf(int page) const override { return pages.at(page - 1); }
  // None on a page that a test has added.
  std::span<const MissingPicture> MissingPicturesOf(int page) const override;
  std::span<const DeletedRecord> DeletedRecordsOf(int page) const override;

  std::vector<std::vector<PreviewRow>> pages;
  std::vector<std::vector<MissingPicture>> missingPictures;
  std::vector<std::vector<DeletedRecord>> deletedRecords;

 private:
  std::unique_ptr<AnyFile> renderer_;
};

}  // namespace norvex::test
