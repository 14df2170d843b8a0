#include "shared/classes/norvex/preview/preview_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace norvex {
namespace {

void Mix(size_t& hash, size_t value) {
  hash ^= value + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
}

// Equal looks give equal hashes. What tells a report's looks apart is mostly its objects' kinds, fonts,
// colours and keys, and the links that vary by record.
size_t HashOf(const PreviewRow& look) {
  const std::hash<std::string_view> text;
  size_t hash = look.nObjectType;
  for (const std::string_view part :
       {std::string_view(look.mHyperLink), look.mFontName, look.cReportObjectName})
    Mix(hash, text(part));
  if (look.childReport) Mix(hash, text(look.childReport->mReportLink) ^ text(look.childReport->mParameters));
  for (const Color color :
       {look.nDisabledForeColor, look.nDisabledBackColor, look.nBorderColor, look.nFillColor})
    Mix(hash, static_cast<size_t>(color));
  Mix(hash, static_cast<size_t>(look.nFontSize) << 8 | look.lNumeric << 1 | look.lTransparent);
  return hash;
}

template <class T>
std::span<const T> CopyInto(std::pmr::memory_resource& memory, std::span<const T> items) {
  if (items.empty()) return {};
  auto* copy = static_cast<T*>(memory.allocate(items.size_bytes(), alignof(T)));
  std::memcpy(copy, items.data(), items.size_bytes());
  return {copy, items.size()};
}

}  // namespace

void PreviewTable::AddPage() {
  if (PageCount() > 0) {
    const std::span<const char> texts = CopyInto<char>(memory_, lastTexts_);
    completePages_.push_back({CopyInto<Kept>(memory_, lastRows_), {texts.data(), texts.size()}});
    completeBytes_ += lastRows_.size() * sizeof(Kept) + lastTexts_.size();
    lastRows_.clear();
    lastTexts_.clear();
  }
  firstNumbers_.push_back(nextNumber_);
}

void PreviewTable::Append(PreviewRow row) {
  Kept& kept = lastRows_.emplace_back(Kept{row.nTop, row.nLeft, row.nWidth, row.nHeight});
  lastTexts_ += row.mSource;
  kept.textEnd = static_cast<uint32_t>(lastTexts_.size());
  kept.look = LookOf(row);
  ++nextNumber_;
}

void PreviewTable::Clear() {
  completePages_.clear();
  memory_.release();
  lastRows_.clear();
  lastTexts_.clear();
  firstNumbers_.clear();
  nextNumber_ = 1;
  completeBytes_ = 0;
  looks_.clear();
  looksByHash_.clear();
}

std::vector<PreviewRow> PreviewTable::RowsOf(int page) const {
  const Page kept = KeptOn(page);
  std::vector<PreviewRow> rows;
  rows.reserve(kept.rows.size());
  for (size_t index = 0; index < kept.rows.size(); ++index) rows.push_back(Row(kept, index, page));
  return rows;
}

std::optional<PreviewRow> PreviewTable::Find(int64_t nObjectNumber) const {
  if (nObjectNumber < 1 || nObjectNumber >= nextNumber_) return std::nullopt;
  const auto page =
      static_cast<int>(std::ranges::upper_bound(firstNumbers_, nObjectNumber) - firstNumbers_.begin());
  return Row(KeptOn(page), nObjectNumber - firstNumbers_[page - 1], page);
}

int64_t PreviewTable::Search(int first, int last,
                             const std::function<bool(const RowText& row)>& found) const {
  for (int page = std::max(first, 1); page <= std::min(last, PageCount()); ++page) {
    const Page kept = KeptOn(page);
    uint32_t textBegin = 0;
    for (size_t index = 0; index < kept.rows.size(); ++index) {
      const Kept& row = kept.rows[index];
      const int64_t number = firstNumbers_[page - 1] + static_cast<int64_t>(index);
      const std::string_view text = kept.texts.substr(textBegin, row.textEnd - textBegin);
      if (found({looks_[row.look], text, number, page})) return number;
      textBegin = row.textEnd;
    }
  }
  return 0;
}

size_t PreviewTable::Bytes() const {
  const size_t pages = completePages_.capacity() * sizeof(Page) + firstNumbers_.capacity() * sizeof(int64_t);
  const size_t last = lastRows_.capacity() * sizeof(Kept) + lastTexts_.capacity();
  size_t looks = looks_.capacity() * sizeof(PreviewRow) + looksByHash_.size() * 4 * sizeof(size_t);
  for (const PreviewRow& look : looks_) looks += look.mHyperLink.capacity();
  return completeBytes_ + pages + last + looks;
}

// Takes the row's look; what is left of the row is its place and its text.
uint32_t PreviewTable::LookOf(PreviewRow& row) {
  row.nPage = 0;
  row.nTop = row.nLeft = row.nWidth = row.nHeight = 0;
  row.mSource.clear();
  row.nObjectNumber = 0;
  const size_t hash = HashOf(row);
  const auto [begin, end] = looksByHash_.equal_range(hash);
  for (auto same = begin; same != end; ++same) {
    if (looks_[same->second] == row) return same->second;
  }
  const auto look = static_cast<uint32_t>(looks_.size());
  looks_.push_back(std::move(row));
  looksByHash_.emplace(hash, look);
  return look;
}

PreviewTable::Page PreviewTable::KeptOn(int page) const {
  if (page < 1 || page > PageCount()) return {};
  if (page == PageCount()) return {lastRows_, lastTexts_};
  return completePages_[page - 1];
}

PreviewRow PreviewTable::Row(const Page& page, size_t index, int pageNumber) const {
  const Kept& kept = page.rows[index];
  const uint32_t textBegin = index == 0 ? 0 : page.rows[index - 1].textEnd;
  PreviewRow row = looks_[kept.look];
  row.nPage = pageNumber;
  row.nObjectNumber = firstNumbers_[pageNumber - 1] + static_cast<int64_t>(index);
  row.nTop = kept.nTop;
  row.nLeft = kept.nLeft;
  row.nWidth = kept.nWidth;
  row.nHeight = kept.nHeight;
  row.mSource = page.texts.substr(textBegin, kept.textEnd - textBegin);
  return row;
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
