/*
 * Puts a placed object on the sheet, either as a floating shape or as a merged cell with its value
 * and format. A text meant for a cell falls back to a text box when the range cannot take it. Both
 * ways colour the letters by the shapes already on the sheet, so boxes must be drawn before the
 * texts that lie on them.
 */
#include "shared/classes/norvex/excel/sheet_painter.h"

#include "platform/text/utf8.h"
#include "shared/classes/norvex/excel/printed_number.h"
#include "shared/classes/norvex/office/code_maps.h"
#include "shared/classes/norvex/office/shape_drawing.h"

namespace norvex {
namespace {

constexpr double cnEXCEL_TRANSPARENCY_FACTOR = 0.5;

// Finds boxes whose solid fill was switched off; one with a transparency other than 0 does not
// count.
bool HasLostItsFill(const office::Shape& shape) {
  const bool isBox =
      shape.type == office::ShapeType::kRectangle || shape.type == office::ShapeType::kRoundedRectangle;
  return isBox && !shape.fill.visible && shape.fill.transparency == 0;
}

// The centre of the text decides, so one that merely overlaps the frame with an edge does not lie
// on it.
bool LiesOn(const PlacedObject& text, const office::Frame& frame) {
  const double x = text.nLeft + text.nWidth / 2 - frame.left;
  const double y = text.nTop + text.nHeight / 2 - frame.top;
  return x >= 0 && x <= frame.width && y >= 0 && y <= frame.height;
}

}  // namespace

void SheetPainter::Draw(const PlacedObject& object) const {
  if (object.IsText()) {
    DrawText(object);
  } else if (object.nObjectType == cnREPOBJ_LINE) {
    DrawLine(sheet_.shapes, object);
  } else if (object.nObjectType == cnREPOBJ_BOX) {
    office::Shape& box = DrawBox(sheet_.shapes, object, cnEXCEL_TRANSPARENCY_FACTOR);
    // Hides the fill but keeps its colour, which TextColor reads later.
    if (!options_.fillsBoxes) box.fill.visible = false;
  } else if (object.nObjectType == cnREPOBJ_IMAGE) {
    DrawPicture(sheet_.shapes, object, diagnostics_);
  }
}

void SheetPainter::DrawText(const PlacedObject& text) const {
  office::Shape& box = DrawTextBox(sheet_.shapes, text);
  box.textFrame.wordWrap = false;  // the layout has broken the lines, and a label fills its box exactly
  office::Color& color = box.textFrame.font.color;
  color = TextColor(text);
  // Older versions go on to lose the box's outline and to get the nearest indexed colour; `color`
  // is a reference, so that changes the font itself.
  if (options_.lExcelVerMoreOrEqual_9) return;
  box.line.visible = false;
  color = office::ColorOf(office::NearestColorIndex(color));
}

// White letters on a box would vanish with its fill, so they take the fill's colour.
Color SheetPainter::TextColor(const PlacedObject& text) const {
  Color color = ColorOr(text.nDisabledForeColor, kBlack);
  if (options_.fillsBoxes || color != kWhite || !text.lTransparent) return color;
  // The loop runs on after a match, so that the frontmost of several boxes gives the colour.
  for (const office::Shape* shape : sheet_.shapes.BackToFront()) {
    if (HasLostItsFill(*shape) && LiesOn(text, shape->frame)) color = shape->fill.foreColor;
  }
  return color;
}

void SheetPainter::PutInCell(const PlacedObject& text, const std::optional<excel::Range>& range) const {
  if (range && sheet_.IsFree(*range) && CharacterCount(text.mSource) <= excel::kLongestCellText) {
    sheet_.Merge(*range, CellOf(text));
  } else {
    DrawText(text);
  }
}

excel::Cell SheetPainter::CellOf(const PlacedObject& text) const {
  excel::Cell cell{
      .value = text.mSource,
      .format = {.font = FontOf(text),
                 .interior = text.lTransparent ? kWhite : ColorOr(text.nDisabledBackColor, kWhite),
                 .alignment = GetAlignment(text.nAlignment)},
      .hyperlink = office::LinkTarget(text.mHyperLink)};
  cell.format.font.color = TextColor(text);
  // "$1,234.50" under a picture with "$" becomes the value 1234.5 with the format $#,##0.00. A
  // numeric text that cannot be read, such as "****", stays as printed.
  if (auto number = text.lNumeric ? ReadPrintedNumber(text.mSource, text.mFormat, settings_) : std::nullopt) {
    cell.value = number->value;
    cell.format.numberFormat = std::move(number->numberFormat);
  }
  return cell;
}

}  // namespace norvex
