/*
 * Turns placed objects into floating office shapes: lines, boxes, pictures and text boxes. Each
 * drawing function adds the shape, sets its look through the shared pen, fill, font and link
 * helpers, and returns it for further changes. Objects from the preview go through FromPreview
 * first, which converts pixels to points and decides what still stretches.
 */
#include "shared/classes/norvex/office/shape_drawing.h"

#include <algorithm>

#include "platform/text/error.h"
#include "shared/classes/norvex/engine/picture_area.h"
#include "shared/classes/norvex/engine/units.h"
#include "shared/classes/norvex/office/code_maps.h"

namespace norvex {
namespace {

office::Frame FrameOf(const PlacedObject& object) {
  return {object.nLeft, object.nTop, object.nWidth, object.nHeight};
}

// A negative width hides the line just as a missing pen does, but a width of 0 leaves it visible
// with weight 0.
office::LineFormat PenOf(const PlacedObject& object) {
  const auto dashStyle = GetPenPattern(object.nBorderStyle);
  if (!dashStyle || object.nBorderWidth < 0) return {.visible = false, .weight = 0};
  return {
      .color = ColorOr(object.nBorderColor, kBlack), .dashStyle = *dashStyle, .weight = object.nBorderWidth};
}

// A pattern is tried first, then the plain colour, and any other style gives an invisible fill.
// Only a pattern heeds lTransparent. Without a colour of its own a pattern is black and a plain
// fill white.
office::FillFormat FillOf(const PlacedObject& box, double patternTransparency) {
  if (const auto pattern = GetFillPattern(box.nFillStyle)) {
    return {.foreColor = ColorOr(box.nFillColor, kBlack),
            .pattern = pattern,
            .transparency = box.lTransparent ? patternTransparency : 0};
  }
  if (box.nFillStyle != cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR)
    return {.visible = false, .transparency = 1};
  const Color color = ColorOr(box.nFillColor, kWhite);
  return {.foreColor = color, .backColor = color};
}

// The frame cuts off what reaches beyond it.
void Fit(office::Shape& picture, PictureFit fit) {
  const office::Frame frame = picture.frame;
  const PictureInfo& info = picture.picture->info;
  const PictureArea area = PlacePicture({frame.left, frame.top, frame.width, frame.height},
                                        {info.width, info.height}, cnPOINTS_PER_INCH, fit);
  picture.frame = {area.left, area.top, std::min(area.width, frame.width),
                   std::min(area.height, frame.height)};
  // The crop is the share of the placed picture beyond the frame: 125 points wide in a frame of
  // 100 gives 1 - 100 / 125 = 0.2. An empty area is skipped, as it would divide by zero.
  if (area.width > 0) picture.crop.right = 1 - picture.frame.width / area.width;
  if (area.height > 0) picture.crop.bottom = 1 - picture.frame.height / area.height;
}

office::Shape& Linked(office::Shape& shape, const PlacedObject& object) {
  shape.hyperlink = office::LinkTarget(object.mHyperLink);
  return shape;
}

}  // namespace

office::Shape DefaultShapeStyle() {
  return {
      .line = {.visible = false, .weight = 0}, .fill = {.backColor = kBlack}, .textFrame = {.margins = {}}};
}

PlacedObject FromPreview(const PreviewRow& row, double left, double top, double lineFactor) {
  // Copies only the object part of the row, whose lengths are still in pixels.
  PlacedObject object = static_cast<const PlacedObject&>(row);
  // An object left of the origin moves to 0 with its width unchanged, while nTop may become
  // negative.
  object.nLeft = std::max(0.0, row.nLeft * cnPOINTS_PER_PIXELS - left);
  object.nTop = row.nTop * cnPOINTS_PER_PIXELS - top;
  object.nWidth *= cnPOINTS_PER_PIXELS;
  object.nHeight *= cnPOINTS_PER_PIXELS;
  object.nStringHeight *= cnPOINTS_PER_PIXELS;
  // The pen is only thinned, not converted from pixels: with a factor of 0.25 a width of 2 becomes
  // 1.5.
  object.nBorderWidth *= 1 - lineFactor;
  // The row of a stretching box comes after those of the texts inside it, which its fill would hide.
  object.lStretch = row.lStretch && row.nObjectType == cnREPOBJ_BOX && FillOf(row, 0).Shows();
  return object;
}

// The direction flag picks which length counts: a horizontal line at 10 with width 50 ends at 60
// on the same height, whatever its nHeight.
office::Shape& DrawLine(office::Shapes& shapes, const PlacedObject& line) {
  office::Shape& shape =
      shapes.AddLine(line.nLeft, line.nTop, line.nLeft + (line.lVertical ? 0 : line.nWidth),
                     line.nTop + (line.lVertical ? line.nHeight : 0));
  if (line.lStretch) shapes.SendToBack(shape);
  // A line has no background for the report's mode to clear: printed, a "transparent" one shows all the same.
  shape.line = PenOf(line);
  return Linked(shape, line);
}

office::Shape& DrawBox(office::Shapes& shapes, const PlacedObject& box, double patternTransparency) {
  using enum office::ShapeType;
  const double rounding = GetRectangleType(box.nRectangleType);
  office::Shape& shape = shapes.AddShape(rounding > 0 ? kRoundedRectangle : kRectangle, FrameOf(box));
  if (box.lStretch) shapes.SendToBack(shape);
  shape.fill = FillOf(box, patternTransparency);
  shape.line = PenOf(box);
  // Hundredths become a fraction: a curvature of 50 gives a rounding of 25 and an adjustment of
  // 0.25.
  shape.adjustment = rounding / 100;
  return Linked(shape, box);
}

office::Shape* DrawPicture(office::Shapes& shapes, const PlacedObject& picture, Diagnostics& diagnostics) {
  try {
    office::Shape& shape = shapes.AddPicture(picture.mSource, FrameOf(picture));
    // Fit reads the picture's own size from the shape, so the picture has to be added first, with
    // the whole frame.
    Fit(shape, picture.nStretch);
    return &Linked(shape, picture);
  } catch (const Error& error) {
    diagnostics.Warn(fmt::format("picture left out: {}", error.what()));
    return nullptr;
  }
}

office::Shape& DrawTextBox(office::Shapes& shapes, const PlacedObject& text) {
  office::Shape& shape = shapes.AddTextBox(FrameOf(text));
  // Transparent text ignores its own background colour and gets a fully transparent white fill.
  shape.fill.foreColor = text.lTransparent ? kWhite : ColorOr(text.nDisabledBackColor, kWhite);
  shape.fill.transparency = text.lTransparent ? 1 : 0;
  shape.textFrame.text = text.mSource;
  shape.textFrame.font = FontOf(text);
  shape.textFrame.alignment = GetAlignment(text.nAlignment);
  return Linked(shape, text);
}

office::Font FontOf(const PlacedObject& text) {
  return {.name = std::string(text.mFontName),
          .size = TextSizeOf(text.nFontSize),
          .color = ColorOr(text.nDisabledForeColor, kBlack),
          .bold = text.lFontBold,
          .italic = text.lFontItalic,
          .underline = text.lFontUnderline,
          .strikethrough = text.lFontStrikeThru};
}

// Also passed to the factory that prints for Word and Excel, so paper and document use one size.
double TextSizeOf(int fontSize) {
  return fontSize;
}

}  // namespace norvex
