#include "platform/word/page_setup.h"

#include <algorithm>
#include <array>

namespace norvex::word {
namespace {

// The Windows code of each of Word's paper sizes.
constexpr std::array<int, kCustomPaper + 1> kWindowsPaperCodes = {
    16,  17, 1,  2,  5,  7,  8,  9,  10, 11, 12, 13,  // 10 x 14, 11 x 17, Letter to Executive, A3 to B5
    24,  25, 26, 41, 40, 39,                          // C, D and E sheets, fanfolds
    14,  4,  18, 15, 6,  3,                           // Folio, Ledger, Note, Quarto, Statement, Tabloid
    19,  20, 21, 22, 23, 33, 34, 35,                  // envelopes #9 to #14, B4 to B6
    29,  30, 28, 31, 32, 27, 36, 37, 38,              // envelopes C3 to C65, DL, Italy, Monarch, 6 3/4
    256,
};

}  // namespace

int PaperSizeOf(int windowsCode) {
  const auto* found = std::ranges::find(kWindowsPaperCodes, windowsCode);
  return found == kWindowsPaperCodes.end() ? kLetterPaper
                                           : static_cast<int>(found - kWindowsPaperCodes.begin());
}

int PageSetup::WindowsPaperCode() const {
  return kWindowsPaperCodes.at(paperSize);
}

}  // namespace norvex::word
