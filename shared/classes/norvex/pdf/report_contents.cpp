/*
 * Collects the text and place of each contents field while pages are drawn, then writes them as
 * outlines of two levels. All calls of Note must come before PopulateReportContent, or their
 * entries are left out.
 */
#include "shared/classes/norvex/pdf/report_contents.h"

#include <algorithm>

#include "shared/classes/norvex/engine/field_text.h"

namespace norvex {
namespace {

constexpr size_t kMostFolders = 8;

}  // namespace

ReportContents::ReportContents(const std::vector<ContentsField>& aContentsField) {
  for (const ContentsField& field : aContentsField) {
    // Contents fields after the eighth are dropped without a message.
    if (folders_.size() < kMostFolders) folders_.push_back({field});
  }
}

void ReportContents::Note(const PlacedObject& field, int page, double top) {
  // The search does not stop at a match, so folders with the same key each get the entry.
  for (Folder& folder : folders_) {
    if (folder.field.key == field.cReportObjectName)
      folder.entries.push_back({ProcessField(field.mSource), page, top});
  }
}

void ReportContents::PopulateReportContent(pdf::iSEDQuickPDF& library) {
  for (Folder& folder : folders_) {
    const int parent = library.iSEDNewOutline(0, folder.field.caption, 1, 0);
    // Its entries would otherwise stand at the top level.
    if (parent <= 0) continue;
    std::ranges::stable_sort(folder.entries, {}, &Entry::title);
    for (const Entry& entry : folder.entries)
      library.iSEDNewOutline(parent, entry.title, entry.nPage, entry.nTop);
  }
}

}  // namespace norvex
