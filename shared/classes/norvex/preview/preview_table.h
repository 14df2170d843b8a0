#pragma once

#include <memory_resource>
#include <span>
#include <vector>

#include "shared/classes/norvex/engine/preview_pages.h"

namespace norvex {

// How many pixels wider than in the report a label's row is.
inline constexpr double kPreviewLabelExtraWidth = 3;

// The laid-out objects of a report, page by page. What it hands out is valid until the next change.
class PreviewTable {
 public:
  void AddPage();
  // Puts the row on the last page and gives it its number.
  void Append(PreviewRow row);
  // Notes a picture that the last page lacks.
  void LeaveOut(MissingPicture picture) { missingPictures_.back().push_back(std::move(picture)); }
  void Clear();

  int PageCount() const { return static_cast<int>(firstNumbers_.size()); }
  // Empty for a page that does not exist.
  std::span<const PreviewRow> RowsOf(int page) const;
  // Null when no row has that number.
  const PreviewRow* Find(int64_t nObjectNumber) const;
  // Empty for a page that does not exist.
  std::span<const MissingPicture> MissingPicturesOf(int page) const;

 private:
  // Asks for large blocks in huge pages. Touching a long report's memory 4 KB at a time took as long as its
  // layout.
  class HugePages : public std::pmr::memory_resource {
    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* block, size_t bytes, size_t alignment) override;
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
  };

  HugePages blocks_;
  std::pmr::monotonic_buffer_resource memory_{&blocks_};
  std::vector<std::pmr::vector<PreviewRow>> completePages_;
  std::vector<PreviewRow> lastPage_;
  std::vector<int64_t> firstNumbers_;                         // of each page
  std::vector<std::vector<MissingPicture>> missingPictures_;  // of each page
  int64_t nextNumber_ = 1;
};

}  // namespace norvex
