// Points in the whole units that .docx and RTF share, kept within what Word accepts.
#pragma once

#include "platform/office/drawing_ml.h"
#include "platform/word/page_setup.h"

namespace norvex::word {

inline int ToTwips(double points) {
  constexpr int kPerPoint = 20;
  constexpr int kLimit = static_cast<int>(kLongestPageSide) * kPerPoint;
  return office::RoundWithin(points * kPerPoint, -kLimit, kLimit);
}

inline int ToHalfPoints(double fontSize) {
  constexpr int kLargest = 3276;
  return office::RoundWithin(fontSize * 2, 2, kLargest);
}

}  // namespace norvex::word
