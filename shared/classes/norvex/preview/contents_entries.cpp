/*
 * Searches all pages of the preview table for one contents field and lists its occurrences by
 * text.
 */
#include "shared/classes/norvex/preview/contents_entries.h"

#include <algorithm>

#include "shared/classes/norvex/engine/field_text.h"
#include "shared/classes/norvex/preview/preview_table.h"

namespace norvex {

std::vector<ContentsEntry> ContentsEntries(const PreviewTable& table, std::string_view key) {
  std::vector<ContentsEntry> entries;
  table.Search(1, table.PageCount(), [&](const RowText& row) {
    if (row.look.cReportObjectName == key) entries.push_back({ProcessField(row.mSource), row.nObjectNumber});
    // False lets the search go on past a match, since every occurrence is wanted.
    return false;
  });
  std::ranges::stable_sort(entries, {}, &ContentsEntry::cButtonCaption);
  return entries;
}

}  // namespace norvex
