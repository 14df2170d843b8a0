/*
 * Copies the look of each kind of object into a PlacedObject and finds the files of pictures.
 * Lines and boxes take the pen settings from AnyShape::Describe() and then add their own.
 */
#include "shared/classes/norvex/engine/report_objects.h"

#include "platform/files/paths.h"

namespace norvex {

void AnyShape::Describe(PlacedObject& placed) const {
  placed.nBorderWidth = nPenSize;
  placed.nBorderColor = nForeColor;
  placed.nBorderStyle = nPenPattern;
  placed.nBorderSite = nBorderSite;
}

void AnyLine::Describe(PlacedObject& placed) const {
  AnyShape::Describe(placed);
  // The side across the line becomes 0, the width of a vertical line or the height of a horizontal
  // one, so a caller must set the size before this call, not after it.
  placed.lVertical = lVertical;
  (lVertical ? placed.nWidth : placed.nHeight) = 0;
}

void AnyBox::Describe(PlacedObject& placed) const {
  AnyShape::Describe(placed);
  placed.nFillColor = nBackColor;
  placed.nFillStyle = nFillPat;
  placed.nRectangleType = nRectangleType;
}

PictureFile PictureFile::Find(std::string_view reportPath, std::string_view name) {
  const std::string path = ResolvePath(reportPath, name);
  const auto found = FindFile(path);
  // Without a match the resolved path is still kept, with `exists` false.
  return {found.value_or(path), found.has_value()};
}

void AnyImage::Describe(PlacedObject& placed) const {
  placed.nStretch = nStretch;
}

void AnyField::Describe(PlacedObject& placed) const {
  placed.mSource = cLinePerObject;
  placed.nAlignment = nAlignment;
  placed.lNumeric = lNumeric;
  placed.lFontBold = nFontStyle & kBoldBit;
  placed.lFontItalic = nFontStyle & kItalicBit;
  placed.lFontUnderline = nFontStyle & kUnderlineBit;
  placed.lFontStrikeThru = nFontStyle & kStrikeThruBit;
  placed.nFontSize = nFontSize;
  placed.mFontName = cFontName;
  placed.mFormat = pictureText;
  placed.cReportObjectName = cReportObjectName;
  placed.nStringHeight = nLineHeight;
  placed.nDisabledForeColor = nForeColor;
  placed.nDisabledBackColor = nBackColor;
}

}  // namespace norvex
