// The codes of a report definition. The preview table holds the same ones.
#pragma once

#include <cstdint>

namespace norvex {

// The numbers have gaps, so a range check cannot tell whether one of them is known.
enum ObjectType : uint8_t {
  cnREPOBJ_HEADER = 1,
  cnREPOBJ_TEXT = 5,  // a label
  cnREPOBJ_LINE = 6,
  cnREPOBJ_BOX = 7,
  cnREPOBJ_FIELD = 8,
  cnREPOBJ_BAND = 9,
  cnREPOBJ_IMAGE = 17,
  cnREPOBJ_VARIABLE = 18,
  cnREPOBJ_DE = 25,
  cnREPOBJ_DE_OBJ = 26,
};

// Matching bands lie evenly around the detail band, so their codes add up to 8: group header 3 and
// footer 5, page header 1 and footer 7.
enum BandType : uint8_t {
  cnBAND_TITLE_REPOBJ_CODE = 0,
  cnBAND_PAGE_HEADER_REPOBJ_CODE = 1,
  cnBAND_COL_HEADER_REPOBJ_CODE = 2,
  cnBAND_GROUP_HEADER_REPOBJ_CODE = 3,
  cnBAND_DETAIL_REPOBJ_CODE = 4,
  cnBAND_GROUP_FOOTER_REPOBJ_CODE = 5,
  cnBAND_COL_FOOTER_REPOBJ_CODE = 6,
  cnBAND_PAGE_FOOTER_REPOBJ_CODE = 7,
  cnBAND_SUMMARY_REPOBJ_CODE = 8,
};

// GetTotalType() accepts 0 up to the variance, so a code added after it also needs a new upper
// limit there.
enum TotalType : uint8_t {
  cnTOTAL_NONE = 0,
  cnTOTAL_COUNT = 1,
  cnTOTAL_SUM = 2,
  cnTOTAL_AVERAGE = 3,
  cnTOTAL_LOWEST = 4,
  cnTOTAL_HIGHEST = 5,
  cnTOTAL_STDDEV = 6,
  cnTOTAL_VARIANCE = 7,
};

// RESETTOTAL and SUPGROUP name the outermost group by this number. Inside the engine it is 1.
inline constexpr int cnGROUP_OFFSET = 6;
// Gives -4, by the same shift that turns 6 into group 1. This and the -3 for a page stay below 1
// and cannot be mistaken for a group.
inline constexpr int cnRESET_ON_START_OF_REPORT = 1 - cnGROUP_OFFSET + 1;
inline constexpr int cnRESET_ON_PAGE = 2 - cnGROUP_OFFSET + 1;

enum Alignment : uint8_t { cnALIGN_LEFT = 0, cnALIGN_RIGHT = 1, cnALIGN_CENTER = 2 };

// Codes run without a gap only from 0 to 4. The normal pen is outside that range, and
// GetPenPattern() reaches it as its fallback.
enum PenPattern : uint8_t {
  cnREPORT_PEN_PATTERN_NONE = 0,
  cnREPORT_PEN_PATTERN_DOTTED = 1,
  cnREPORT_PEN_PATTERN_DASHED = 2,
  cnREPORT_PEN_PATTERN_DASH_DOT = 3,
  cnREPORT_PEN_PATTERN_DASH_DOT_DOT = 4,
  cnREPORT_PEN_PATTERN_NORMAL = 8,
};

enum FillPattern : uint8_t {
  cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR = 0,
  cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR = 1,  // solid
  cnREPORT_FILL_PATTERN_HORIZONTAL = 2,
  cnREPORT_FILL_PATTERN_VERTICAL = 3,
  cnREPORT_FILL_PATTERN_DOWNWARD_DIAGONAL = 4,
  cnREPORT_FILL_PATTERN_UPWARD_DIAGONAL = 5,
  cnREPORT_FILL_PATTERN_GRID = 6,
  cnREPORT_FILL_PATTERN_DIAMOND = 7,
};

enum ImageSourceType : uint8_t {
  cnIMAGE_SOURCE_FILE = 0,
  cnIMAGE_SOURCE_FIELD = 1,
  cnIMAGE_SOURCE_EXPRESSION = 2
};

enum class PictureFit : uint8_t { kClip = 0, kKeepShape = 1, kStretch = 2 };

enum class Orientation : uint8_t { kPortrait = 0, kLandscape = 1 };

// The bits of FONTSTYLE.
enum FontStyleBit : uint8_t { kBoldBit = 1, kItalicBit = 2, kUnderlineBit = 4, kStrikeThruBit = 128 };

// Red + 256 x green + 65536 x blue.
using Color = int32_t;
inline constexpr Color kNoColor = -1;
inline constexpr Color kBlack = 0;
// Also the largest colour there is; ToColor() takes a greater number as unset.
inline constexpr Color kWhite = 0xFFFFFF;

// Treats every negative number as unset, not just kNoColor.
constexpr Color ColorOr(Color color, Color fallback) {
  return color < 0 ? fallback : color;
}
// Needs a colour that is set: kNoColor has all its bits on, so the three parts would each come out
// as 255, which is white. ColorOr() replaces it beforehand.
constexpr int RedOf(Color color) {
  return color & 0xFF;
}
// The shift binds tighter than the mask: 0x123456 gives 0x34 here, 0x56 for red and 0x12 for blue.
constexpr int GreenOf(Color color) {
  return color >> 8 & 0xFF;
}
constexpr int BlueOf(Color color) {
  return color >> 16 & 0xFF;
}

}  // namespace norvex
