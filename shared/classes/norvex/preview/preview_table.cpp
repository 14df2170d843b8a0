#include "shared/classes/norvex/preview/preview_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace norvex {

void PreviewTable::AddPage() {
  if (PageCount() > 0) {
    completePages_.emplace_back(std::move_iterator(lastPage_.begin()), std::move_iterator(lastPage_.end()),
                                &memory_);
    lastPage_.clear();
  }
  firstNumbers_.push_back(nextNumber_);
  missingPictures_.emplace_back();
}

void PreviewTable::Append(PreviewRow row) {
  row.nPage = PageCount();
  row.nObjectNumber = nextNumber_++;
  lastPage_.push_back(std::move(row));
}

void PreviewTable::Clear() {
  completePages_.clear();
  memory_.release();
  lastPage_.clear();
  firstNumbers_.clear();
  missingPictures_.clear();
  nextNumber_ = 1;
}

std::span<const PreviewRow> PreviewTable::RowsOf(int page) const {
  if (page < 1 || page > PageCount()) return {};
  if (page == PageCount()) return lastPage_;
  return completePages_[page - 1];
}

const PreviewRow* PreviewTable::Find(int64_t nObjectNumber) const {
  if (nObjectNumber < 1 || nObjectNumber >= nextNumber_) return nullptr;
  const auto page =
      static_cast<int>(std::ranges::upper_bound(firstNumbers_, nObjectNumber) - firstNumbers_.begin());
  return &RowsOf(page)[nObjectNumber - firstNumbers_[page - 1]];
}

std::span<const MissingPicture> PreviewTable::MissingPicturesOf(int page) const {
  if (page < 1 || page > PageCount()) return {};
  return missingPictures_[page - 1];
}

void* PreviewTable::HugePages::do_allocate(size_t bytes, size_t /*alignment*/) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void PreviewTable::HugePages::do_deallocate(void* block, size_t bytes, size_t /*alignment*/) {
  munmap(block, bytes);
}

}  // namespace norvex
