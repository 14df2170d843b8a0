// Links from a text of one report to another report, which is previewed with the link's parameters.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shared/classes/norvex/engine/preview_pages.h"

namespace norvex {

class Evaluator;
class PreviewFile;
struct AnyObject;

// The object's link and parameters on the current record; null when it has no link.
std::shared_ptr<const ChildReportLink> EvaluateReportLink(const AnyObject& object, Evaluator& evaluator);

// The report file that a link names, seen from the folder of the report that holds the link.
std::string ChildReportPath(std::string_view parentFolder, std::string_view link);

// Previews the linked report with the parent's settings, and returns when its window has closed. `beforeSave`
// is handed the child renderer once its tables are open. The parent's layout may be under way: its tables,
// variables and page numbers stay as they are. A child whose own data environment fails shows nothing, though
// it sees the parent's tables. Problems go to the desktop; nothing is thrown.
void RunChildReport(const PreviewFile& parent, const ChildReportLink& link,
                    const std::function<void(PreviewFile& child)>& beforeSave);

}  // namespace norvex
