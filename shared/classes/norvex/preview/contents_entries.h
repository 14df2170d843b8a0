#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

class PreviewTable;

// One occurrence of a field that has a "ReportContents=" directive.
struct ContentsEntry {
  std::string cButtonCaption;  // the first 254 characters of its text, on one line
  int64_t nObjectNumber;
};

// Every occurrence of the field with that key, sorted by character code. Equal texts keep the report's order.
std::vector<ContentsEntry> ContentsEntries(const PreviewTable& table, std::string_view key);

}  // namespace norvex
