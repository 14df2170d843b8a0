#pragma once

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

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Empty for a page that does not exist.
  std::span<const PreviewRow> RowsOf(int page) const;
  // Null when no row has that number.
  const PreviewRow* Find(int64_t nObjectNumber) const;

 private:
  struct Page {
    int64_t firstNumber;
    std::vector<PreviewRow> rows;
  };

  std::vector<Page> pages_;
  int64_t nextNumber_ = 1;
};

}  // namespace norvex
