#include "shared/classes/norvex/preview/preview_table.h"

#include <algorithm>

namespace norvex {

void PreviewTable::AddPage() {
  Page next{.firstNumber = nextNumber_};
  if (!pages_.empty()) {
    // Pages resemble one another, so most of them fill exactly the room that they start with.
    pages_.back().rows.shrink_to_fit();
    next.rows.reserve(pages_.back().rows.size());
  }
  pages_.push_back(std::move(next));
}

void PreviewTable::Append(PreviewRow row) {
  row.nPage = PageCount();
  row.nObjectNumber = nextNumber_++;
  pages_.back().rows.push_back(std::move(row));
}

std::span<const PreviewRow> PreviewTable::RowsOf(int page) const {
  if (page < 1 || page > PageCount()) return {};
  return pages_[page - 1].rows;
}

const PreviewRow* PreviewTable::Find(int64_t nObjectNumber) const {
  if (nObjectNumber < 1 || nObjectNumber >= nextNumber_) return nullptr;
  const Page& page = *std::prev(std::ranges::upper_bound(pages_, nObjectNumber, {}, &Page::firstNumber));
  return &page.rows[nObjectNumber - page.firstNumber];
}

}  // namespace norvex
