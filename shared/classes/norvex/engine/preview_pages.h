// Pages that are already laid out, as printing and every export from the preview see them.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shared/classes/norvex/engine/deleted_records.h"
#include "shared/classes/norvex/engine/missing_pictures.h"
#include "shared/classes/norvex/engine/placed_object.h"

namespace norvex {

class AnyFile;

struct ChildReportLink {
  std::string mReportLink;
  std::string mParameters;  // "name= literal" and a carriage return, for each parameter
  bool operator==(const ChildReportLink&) const = default;
};

// Links count by what they say.
inline bool SameChildReport(const std::shared_ptr<const ChildReportLink>& one,
                            const std::shared_ptr<const ChildReportLink>& other) {
  return one == other || (one && other && *one == *other);
}

// A row of the preview table. Lengths are pixels from the top left corner of the paper, and no colour is
// unset.
struct PreviewRow : PlacedObject {
  int64_t nObjectNumber = 0;                           // from 1, in the order of writing
  std::shared_ptr<const ChildReportLink> childReport;  // null for none

  bool operator==(const PreviewRow& other) const {
    return PlacedObject::operator==(other) && nObjectNumber == other.nObjectNumber &&
           SameChildReport(childReport, other.childReport);
  }
};

// The preview window, to a writer.
class PreviewPages {
 public:
  virtual ~PreviewPages() = default;
  virtual const AnyFile& Renderer() const = 0;
  virtual int TotalReportPages() const = 0;
  // A copy of the page's rows in the order of writing; empty for a page that does not exist.
  virtual std::vector<PreviewRow> RowsOf(int page) const = 0;
  virtual bool HasRows(int page) const { return !RowsOf(page).empty(); }
  // The pictures that the page lacks, each time that it lacks one.
  virtual std::span<const MissingPicture> MissingPicturesOf(int page) const = 0;
  // The records marked deleted that the page prints.
  virtual std::span<const DeletedRecord> DeletedRecordsOf(int page) const = 0;
};

enum class PagesChoice { kAll = 1, kOdd = 2, kEven = 3 };

struct PageSelection {
  static constexpr int kEveryPage = -1;

  std::vector<int> pages{kEveryPage};  // in the order of output; numbers outside the report are skipped
  int copies = 1;
  bool collate = true;
  PagesChoice choice = PagesChoice::kAll;
};

struct PageCopy {
  int page;
  int64_t sequence;  // its place in the requested output, counting the entries that were skipped
  bool operator==(const PageCopy&) const = default;
};

// The copies to output, in order, whether their pages have rows or not.
std::vector<PageCopy> ChoosePageCopies(const PageSelection& selection, int totalPages);

}  // namespace norvex
