#pragma once

#include <string_view>
#include <vector>

namespace norvex {

// The pages that a text such as "1,3,5-12" or "16,1,13-9" names, in its order. A single page beyond the
// report is dropped, and a range stops at the last page. A blank text gives PageSelection::kEveryPage.
std::vector<int> ParsePageList(std::string_view text, int totalPages);

}  // namespace norvex
