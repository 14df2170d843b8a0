/*
 * Turns a typed page selection into page numbers: commas split the text into tokens, hyphens split
 * a token into a chain, and each chain is written out upwards or downwards as typed. Repeated
 * pages are kept.
 */
#include "shared/classes/norvex/preview/page_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/preview_pages.h"

namespace norvex {
namespace {

constexpr size_t kMostEntries = 65000;

// 0 for a piece that does not begin with a number.
double LeadingNumber(std::string_view piece) {
  piece = TrimLeft(piece);
  if (piece.starts_with('+')) piece.remove_prefix(1);
  piece = piece.substr(0, piece.find_first_not_of("0123456789."));
  double number = 0;
  std::from_chars(piece.data(), piece.data() + piece.size(), number);
  return number;
}

// A fraction names no page.
void Append(std::vector<int>& pages, double page) {
  if (page != std::floor(page)) return;
  // At the limit the newest page replaces the last one, so the list never grows beyond 65000.
  if (pages.size() == kMostEntries) pages.pop_back();
  pages.push_back(static_cast<int>(page));
}

// Without `from` itself.
void AppendRun(std::vector<int>& pages, double from, double to) {
  // From 13 to 9 takes four steps: 12, 11, 10 and 9.
  const int count = static_cast<int>(std::abs(to - from));
  for (int step = 1; step <= count; ++step) Append(pages, from < to ? from + step : from - step);
}

void AppendChain(std::vector<int>& pages, std::string_view chain, double totalPages) {
  double previous = 0;
  for (const std::string_view piece : Split(chain, '-')) {
    const double page = std::min(LeadingNumber(piece), totalPages);
    // Skips empty pieces and zeros, so "-5" gives page 5 alone.
    if (page <= 0) continue;
    if (previous == 0) {
      Append(pages, page);
    } else {
      AppendRun(pages, previous, page);
    }
    previous = page;
  }
}

}  // namespace

std::vector<int> ParsePageList(std::string_view text, int totalPages) {
  if (IsBlank(text)) return {PageSelection::kEveryPage};
  std::vector<int> pages;
  for (const std::string_view token : Split(text, ',')) {
    const bool isChain = token.find('-') != std::string_view::npos;
    // Of 20 pages, a lone 25 must be dropped here, as AppendChain would lower it to 20.
    if (isChain || LeadingNumber(token) <= totalPages) AppendChain(pages, token, totalPages);
  }
  return pages;
}

}  // namespace norvex
