#pragma once

#include <string>
#include <string_view>

#include "shared/classes/norvex/engine/report_codes.h"

namespace norvex {

// The sides that are drawn of a box which is cut across pages.
enum class BorderSite : uint8_t { kTitlePage = 1, kNoTop = 7, kNoBottom = 14, kAll = 15, kSidesOnly = 16 };

// One label, field, line, box or picture in its place on a page, with all that is needed to draw it. A report
// run and an export from the preview hand a writer the same thing. The views live as long as the report
// model.
struct PlacedObject {
  ObjectType nObjectType = cnREPOBJ_TEXT;
  int nPage = 0;

  // A vertical line has no width and a horizontal line no height.
  double nTop = 0;
  double nLeft = 0;
  double nWidth = 0;
  double nHeight = 0;

  std::string mSource;     // the text, its lines separated by line feeds; the full path of a picture's file
  std::string mHyperLink;  // evaluated, as LinkToWrite() gives it; empty for none
  bool lTransparent = true;
  bool lStretch = false;

  // Labels and fields.
  Alignment nAlignment = cnALIGN_LEFT;
  bool lNumeric = false;  // the printed value was a number or a currency amount
  bool lFontBold = false;
  bool lFontItalic = false;
  bool lFontUnderline = false;
  bool lFontStrikeThru = false;
  int nFontSize = 0;  // points
  std::string_view mFontName;
  std::string_view mFormat;            // the picture that the value was formatted with
  std::string_view cReportObjectName;  // a field's key in the contents list; empty for a label
  double nStringHeight = 0;            // of one line
  Color nDisabledForeColor = kNoColor;
  Color nDisabledBackColor = kNoColor;

  // Lines and boxes.
  double nBorderWidth = 0;
  Color nBorderColor = kNoColor;
  Color nFillColor = kNoColor;
  PenPattern nBorderStyle = cnREPORT_PEN_PATTERN_NONE;
  FillPattern nFillStyle = cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR;
  BorderSite nBorderSite = BorderSite::kAll;
  bool lVertical = false;
  uint8_t nRectangleType = 0;  // the report's curvature, 0 to 99

  // Pictures.
  PictureFit nStretch = PictureFit::kClip;

  bool IsText() const { return nObjectType == cnREPOBJ_TEXT || nObjectType == cnREPOBJ_FIELD; }
  bool operator==(const PlacedObject&) const = default;
};

}  // namespace norvex
