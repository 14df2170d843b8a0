/*
 * Keeps the laid-out rows of a report so that a long report takes little memory. The last page
 * grows in ordinary vectors; when AddPage begins another one, its rows, texts and links are copied
 * into one arena, where they stay until Clear. Append splits a row into its place, its text and
 * the numbers of its look and links, and Fill joins them again for RowsOf and Find, while Search
 * works on views. AddPage must come before the first row or note, which go to the last page. Row
 * numbers begin at 1 and run on across pages.
 */
#include "shared/classes/norvex/preview/preview_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace norvex {
namespace {

void Mix(size_t& hash, size_t value) {
  // The hash so far takes part in the step, so the same values in another order usually give
  // another hash: two swapped colours count as a difference.
  hash ^= value + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
}

template <class T>
std::span<const T> CopyInto(std::pmr::memory_resource& memory, std::span<const T> items) {
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (items.empty()) return {};
  auto* copy = static_cast<T*>(memory.allocate(items.size_bytes(), alignof(T)));
  // A plain byte copy needs trivially copyable items. The arena runs no destructors either, so
  // nothing that owns memory may be put here.
  std::memcpy(copy, items.data(), items.size_bytes());
  return {copy, items.size()};
}

}  // namespace

// What tells a report's looks apart is mostly their kinds, fonts, colours and keys.
size_t PreviewTable::LookHash::operator()(const PreviewRow& look) const {
  const std::hash<std::string_view> text;
  // Equal looks must hash alike, but the reverse is not needed: fields left out here only make
  // different looks collide.
  size_t hash = look.nObjectType;
  for (const std::string_view part : {look.mFontName, look.cReportObjectName, look.mFormat})
    Mix(hash, text(part));
  for (const Color color :
       {look.nDisabledForeColor, look.nDisabledBackColor, look.nBorderColor, look.nFillColor})
    Mix(hash, static_cast<size_t>(color));
  // The shift keeps the font size clear of the two flags: size 10, numeric and transparent, gives
  // 2560 + 2 + 1 = 2563.
  Mix(hash, static_cast<size_t>(look.nFontSize) << 8 | look.lNumeric << 1 | look.lTransparent);
  return hash;
}

size_t PreviewTable::LinksHash::operator()(const Links& links) const {
  const std::hash<std::string_view> text;
  size_t hash = text(links.mHyperLink);
  if (links.childReport) {
    // Hashed by its texts and not by its pointer, so that separate objects with the same link and
    // parameters hash alike.
    Mix(hash, text(links.childReport->mReportLink));
    Mix(hash, text(links.childReport->mParameters));
  }
  return hash;
}

void PreviewTable::AddPage() {
  // Before the first page there is nothing to complete.
  if (PageCount() > 0) {
    const std::span<const char> texts = CopyInto<char>(memory_, lastTexts_);
    completePages_.push_back({CopyInto<Kept>(memory_, lastRows_),
                              {texts.data(), texts.size()},
                              CopyInto<Linked>(memory_, lastLinks_)});
    completeBytes_ +=
        lastRows_.size() * sizeof(Kept) + lastTexts_.size() + lastLinks_.size() * sizeof(Linked);
    // The vectors keep their capacity, so the next page fills the same memory again.
    lastRows_.clear();
    lastTexts_.clear();
    lastLinks_.clear();
  }
  // The number that the next row will get. A page without rows therefore has the same first number
  // as the page after it.
  firstNumbers_.push_back(nextNumber_);
  missingPictures_.emplace_back();
  deletedRecords_.emplace_back();
}

// The lines of a one-to-many relation print their parent's record again and again.
void PreviewTable::NoteDeleted(const DeletedRecord& record) {
  std::vector<DeletedRecord>& page = deletedRecords_.back();
  // Only the latest note is compared: a record that returns after another one is noted again, and
  // so is one that goes on across a page break.
  if (page.empty() || page.back() != record) page.push_back(record);
}

void PreviewTable::Append(PreviewRow row) {
  // The links go first: the size of lastRows_ is still this row's index, and KeepLinks strips the
  // row of what its look must not contain.
  if (!row.mHyperLink.empty() || row.childReport) {
    lastLinks_.push_back({static_cast<uint32_t>(lastRows_.size()), KeepLinks(row)});
  }
  lastTexts_ += row.mSource;
  // The text is already appended, so its end is the total length: "ab" and "cde" end at 2 and 5.
  // The look is set afterwards, since KeepLook takes the row.
  lastRows_.push_back(
      {row.nTop, row.nLeft, row.nWidth, row.nHeight, 0, static_cast<uint32_t>(lastTexts_.size())});
  lastRows_.back().look = KeepLook(std::move(row));
  ++nextNumber_;
}

// Takes them from the row.
uint32_t PreviewTable::KeepLinks(PreviewRow& row) {
  const size_t known = links_.Size();
  // Measured before the move below empties the row, and counted only if the table of distinct
  // links has grown.
  const size_t texts = row.mHyperLink.capacity() +
                       (row.childReport ? sizeof(ChildReportLink) + row.childReport->mReportLink.capacity() +
                                              row.childReport->mParameters.capacity()
                                        : 0);
  const uint32_t links = links_.Add({std::move(row.mHyperLink), std::move(row.childReport)});
  if (links_.Size() > known) linkTexts_ += texts;
  // A moved-from string may still hold something, while a moved-from shared pointer is null.
  row.mHyperLink.clear();
  return links;
}

uint32_t PreviewTable::KeepLook(PreviewRow row) {
  // Blanking what is the row's own lets a label that stands on 500 pages share one look.
  row.nPage = 0;
  row.nTop = row.nLeft = row.nWidth = row.nHeight = 0;
  row.mSource.clear();
  row.nObjectNumber = 0;
  return looks_.Add(std::move(row));
}

void PreviewTable::Clear() {
  // These pages are views into memory_, so they go before it is released.
  completePages_.clear();
  memory_.release();
  completeBytes_ = 0;
  lastRows_.clear();
  lastTexts_.clear();
  lastLinks_.clear();
  firstNumbers_.clear();
  missingPictures_.clear();
  deletedRecords_.clear();
  nextNumber_ = 1;
  looks_.Clear();
  links_.Clear();
  linkTexts_ = 0;
}

std::vector<PreviewRow> PreviewTable::RowsOf(int page) const {
  const Page kept = KeptOn(page);
  std::vector<PreviewRow> rows;
  rows.reserve(kept.rows.size());
  for (size_t index = 0; index < kept.rows.size(); ++index) {
    Fill(rows.emplace_back(looks_[kept.rows[index].look]), kept, index, page);
  }
  return rows;
}

std::optional<PreviewRow> PreviewTable::Find(int64_t nObjectNumber) const {
  if (nObjectNumber < 1 || nObjectNumber >= nextNumber_) return std::nullopt;
  // The last page whose first number is not above the wanted one. With 3, 0 and 2 rows the first
  // numbers are 1, 4 and 4: number 4 gives page 3, index 0, and passes over the empty page.
  const auto page =
      static_cast<int>(std::ranges::upper_bound(firstNumbers_, nObjectNumber) - firstNumbers_.begin());
  return Row(KeptOn(page), nObjectNumber - firstNumbers_[page - 1], page);
}

int64_t PreviewTable::Search(int first, int last,
                             const std::function<bool(const RowText& row)>& found) const {
  // The range is cut to the pages there are: 0 to 99 of three pages searches 1 to 3, and a
  // reversed range finds nothing.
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
  const size_t last =
      lastRows_.capacity() * sizeof(Kept) + lastTexts_.capacity() + lastLinks_.capacity() * sizeof(Linked);
  return completeBytes_ + pages + last + looks_.Bytes() + links_.Bytes() + linkTexts_;
}

PreviewTable::Page PreviewTable::KeptOn(int page) const {
  if (page < 1 || page > PageCount()) return {};
  // The last page is still in the growing vectors, so this view holds only until the next Append,
  // AddPage or Clear.
  if (page == PageCount()) return {lastRows_, lastTexts_, lastLinks_};
  return completePages_[page - 1];
}

PreviewRow PreviewTable::Row(const Page& page, size_t index, int pageNumber) const {
  PreviewRow row = looks_[page.rows[index].look];
  Fill(row, page, index, pageNumber);
  return row;
}

// Gives a copy of the row's look what is the row's own.
void PreviewTable::Fill(PreviewRow& row, const Page& page, size_t index, int pageNumber) const {
  const Kept& kept = page.rows[index];
  const uint32_t textBegin = index == 0 ? 0 : page.rows[index - 1].textEnd;
  row.nPage = pageNumber;
  row.nObjectNumber = firstNumbers_[pageNumber - 1] + static_cast<int64_t>(index);
  row.nTop = kept.nTop;
  row.nLeft = kept.nLeft;
  row.nWidth = kept.nWidth;
  row.nHeight = kept.nHeight;
  row.mSource = page.texts.substr(textBegin, kept.textEnd - textBegin);
  // Append adds links in row order, which allows a binary search. With links on rows 2 and 7, row
  // 5 finds the entry of row 7, and the check below turns it down.
  const auto linked = std::ranges::lower_bound(page.links, index, {}, &Linked::row);
  if (linked != page.links.end() && linked->row == index) {
    const Links& links = links_[linked->links];
    row.mHyperLink = links.mHyperLink;
    row.childReport = links.childReport;
  }
}

std::span<const MissingPicture> PreviewTable::MissingPicturesOf(int page) const {
  if (page < 1 || page > PageCount()) return {};
  return missingPictures_[page - 1];
}

std::span<const DeletedRecord> PreviewTable::DeletedRecordsOf(int page) const {
  if (page < 1 || page > PageCount()) return {};
  return deletedRecords_[page - 1];
}

void* PreviewTable::HugePages::do_allocate(size_t bytes, size_t /*alignment*/) {
  // A mapping begins on a memory page boundary, which is why the alignment can be ignored. Failure
  // is MAP_FAILED, not null.
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  // Only advice: if the system declines it, the block works with ordinary pages, so the result is
  // not checked.
  madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void PreviewTable::HugePages::do_deallocate(void* block, size_t bytes, size_t /*alignment*/) {
  munmap(block, bytes);
}

}  // namespace norvex
