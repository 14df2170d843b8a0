#include "shared/classes/norvex/preview/contents_entries.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/preview/preview_table.h"

namespace norvex {
namespace {

constexpr size_t kLongestCaption = 254;

std::string ProcessField(std::string_view text) {
  std::string line = ReplaceAll(Characters(text, 0, kLongestCaption), "\r\n", " ");
  std::ranges::replace_if(
      line, [](char character) { return character == '\r' || character == '\n'; }, ' ');
  line.resize(TrimRight(line).size());
  return line;
}

}  // namespace

std::vector<ContentsEntry> ContentsEntries(const PreviewTable& table, std::string_view key) {
  std::vector<ContentsEntry> entries;
  for (int page = 1; page <= table.PageCount(); ++page) {
    for (const PreviewRow& row : table.RowsOf(page)) {
      if (row.cReportObjectName == key) entries.push_back({ProcessField(row.mSource), row.nObjectNumber});
    }
  }
  std::ranges::stable_sort(entries, {}, &ContentsEntry::cButtonCaption);
  return entries;
}

}  // namespace norvex
