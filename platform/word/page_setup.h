#pragma once

#include "platform/office/shape.h"

namespace norvex::word {

enum class Orientation { kPortrait, kLandscape };

// No side of a page can be longer, in points.
inline constexpr double kLongestPageSide = 22 * 72;

// Word numbers the paper sizes its own way.
inline constexpr int kLetterPaper = 2;
inline constexpr int kCustomPaper = 41;

// Letter for a code that names no paper.
int PaperSizeOf(int windowsCode);

struct PageSetup {
  int paperSize = kLetterPaper;  // what a printer is asked for
  double pageWidth = 612;        // as the page is read, whatever its orientation
  double pageHeight = 792;
  Orientation orientation = Orientation::kPortrait;
  office::Margins margins;

  int WindowsPaperCode() const;

  // The frame of a shape, counted from the corner of the paper.
  office::Frame OnPaper(const office::Frame& frame) const {
    return {frame.left + margins.left, frame.top + margins.top, frame.width, frame.height};
  }
};

}  // namespace norvex::word
