#pragma once

#include <functional>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/classes/norvex/engine/preview_pages.h"
#include "shared/classes/norvex/preview/distinct_values.h"

namespace norvex {

// How many pixels wider than in the report a label's row is.
inline constexpr double kPreviewLabelExtraWidth = 3;

// A row as a search sees it, without a copy. Of `look` only what is not the row's own counts: its place,
// its text, its links, its page and its number are not there.
struct RowText {
  const PreviewRow& look;
  std::string_view mSource;
  int64_t nObjectNumber;
  int nPage;
};

// The laid-out objects of a report, page by page. A row is kept as its place, its text and the number of its
// look in a table of the distinct looks, which a long report repeats on every page. Links, which may change
// with every record, are kept apart, for the rows that have them. What the table hands out are copies.
class PreviewTable {
 public:
  void AddPage();
  // Puts the row on the last page and gives it its number.
  void Append(PreviewRow row);
  // Notes a picture that the last page lacks.
  void LeaveOut(MissingPicture picture) { missingPictures_.back().push_back(std::move(picture)); }
  // Notes a record marked deleted that the last page prints.
  void NoteDeleted(const DeletedRecord& record);
  void Clear();

  int PageCount() const { return static_cast<int>(firstNumbers_.size()); }
  bool HasRows(int page) const { return !KeptOn(page).rows.empty(); }
  // Empty for a page that does not exist.
  std::vector<PreviewRow> RowsOf(int page) const;
  // Nothing when no row has that number.
  std::optional<PreviewRow> Find(int64_t nObjectNumber) const;
  // Goes through the rows of the pages from `first` to `last` in order, and stops at the first for which
  // `found` answers true. Answers that row's number, or 0.
  int64_t Search(int first, int last, const std::function<bool(const RowText& row)>& found) const;
  // What the rows take, their looks and texts included.
  size_t Bytes() const;
  // Empty for a page that does not exist.
  std::span<const MissingPicture> MissingPicturesOf(int page) const;
  std::span<const DeletedRecord> DeletedRecordsOf(int page) const;

 private:
  struct Kept {
    double nTop;
    double nLeft;
    double nWidth;
    double nHeight;
    uint32_t look;
    uint32_t textEnd;  // in the texts of its page; its text begins where the one before it ends
  };
  struct Links {
    std::string mHyperLink;
    std::shared_ptr<const ChildReportLink> childReport;
    bool operator==(const Links& other) const {
      return mHyperLink == other.mHyperLink && SameChildReport(childReport, other.childReport);
    }
  };
  struct Linked {
    uint32_t row;  // its place on its page
    uint32_t links;
  };
  struct Page {
    std::span<const Kept> rows;
    std::string_view texts;
    std::span<const Linked> links;  // in the order of the rows
  };
  struct LookHash {
    size_t operator()(const PreviewRow& look) const;
  };
  struct LinksHash {
    size_t operator()(const Links& links) const;
  };

  // Asks for large blocks in huge pages. Touching a long report's memory 4 KB at a time took as long as its
  // layout.
  class HugePages : public std::pmr::memory_resource {
    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* block, size_t bytes, size_t alignment) override;
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
  };

  uint32_t KeepLinks(PreviewRow& row);
  uint32_t KeepLook(PreviewRow row);
  Page KeptOn(int page) const;
  PreviewRow Row(const Page& page, size_t index, int pageNumber) const;
  void Fill(PreviewRow& row, const Page& page, size_t index, int pageNumber) const;

  HugePages blocks_;
  std::pmr::monotonic_buffer_resource memory_{&blocks_};
  std::vector<Page> completePages_;  // in memory_
  size_t completeBytes_ = 0;
  std::vector<Kept> lastRows_;
  std::string lastTexts_;
  std::vector<Linked> lastLinks_;
  std::vector<int64_t> firstNumbers_;                         // of each page
  std::vector<std::vector<MissingPicture>> missingPictures_;  // of each page
  std::vector<std::vector<DeletedRecord>> deletedRecords_;    // of each page
  int64_t nextNumber_ = 1;

  DistinctValues<PreviewRow, LookHash> looks_;  // with no place, text, links, page or number
  DistinctValues<Links, LinksHash> links_;
  size_t linkTexts_ = 0;
};

}  // namespace norvex
