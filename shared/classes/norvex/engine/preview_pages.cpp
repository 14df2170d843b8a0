/*
 * Resolves a page selection to page numbers, repeats them for the copies, and only then filters by
 * range and by odd or even, so that a skipped entry still uses up a sequence number. Collated
 * copies repeat the whole list; others repeat each page in place.
 */
#include "shared/classes/norvex/engine/preview_pages.h"

#include <algorithm>
#include <numeric>

namespace norvex {
namespace {

std::vector<int> ListedPages(const PageSelection& selection, int totalPages) {
  // A leading 0 selects nothing, whatever follows it.
  if (selection.pages.empty() || selection.pages.front() == 0) return {};
  if (selection.pages != std::vector{PageSelection::kEveryPage}) return selection.pages;
  std::vector<int> pages(totalPages);
  std::iota(pages.begin(), pages.end(), 1);
  return pages;
}

bool IsChosen(int page, PagesChoice choice, int totalPages) {
  if (page < 1 || page > totalPages) return false;
  return choice != (page % 2 == 0 ? PagesChoice::kOdd : PagesChoice::kEven);
}

}  // namespace

std::vector<PageCopy> ChoosePageCopies(const PageSelection& selection, int totalPages) {
  const std::vector<int> pages = ListedPages(selection, totalPages);
  const int copies = std::max(selection.copies, 1);
  const int rounds = selection.collate ? copies : 1;
  const int inPlace = selection.collate ? 1 : copies;

  std::vector<PageCopy> chosen;
  int64_t sequence = 0;
  for (int round = 0; round < rounds; ++round) {
    for (const int page : pages) {
      for (int copy = 0; copy < inPlace; ++copy) {
        // Counts before the filter: pages 1 to 3 in two collated copies, odd only, get the
        // sequences 1, 3, 4 and 6.
        ++sequence;
        if (IsChosen(page, selection.choice, totalPages)) chosen.push_back({page, sequence});
      }
    }
  }
  return chosen;
}

}  // namespace norvex
