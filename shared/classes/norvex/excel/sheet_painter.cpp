#include "shared/classes/norvex/excel/sheet_painter.h"

#include "platform/text/utf8.h"
#include "shared/classes/norvex/excel/printed_number.h"
#include "shared/classes/norvex/office/code_maps.h"
#include "shared/classes/norvex/office/shape_drawing.h"

namespace norvex {
namespace {

constexpr double cnEXCEL_TRANSPARENCY_FACTOR = 0.5;

}  // namespace

void SheetPainter::Draw(const PlacedObject& object) const {
  if (object.IsText()) {
    DrawText(object);
  } else if (object.nObjectType == cnREPOBJ_LINE) {
    DrawLine(sheet_.shapes, object);
  } else if (object.nObjectType == cnREPOBJ_BOX) {
    office::Shape& box = DrawBox(sheet_.shapes, object, cnEXCEL_TRANSPARENCY_FACTOR);
    if (!options_.fillsBoxes) box.fill.visible = false;
  } else if (object.nObjectType == cnREPOBJ_IMAGE) {
    DrawPicture(sheet_.shapes, object, diagnostics_);
  }
}

void SheetPainter::DrawText(const PlacedObject& text) const {
  office::Shape& box = DrawTextBox(sheet_.shapes, text);
  box.textFrame.wordWrap = false;  // the layout has broken the lines, and a label fills its box exactly
  if (options_.lExcelVerMoreOrEqual_9) return;
  box.line.visible = false;
  office::Color& color = box.textFrame.font.color;
  color = office::ColorOf(office::NearestColorIndex(color));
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
  if (auto number = text.lNumeric ? ReadPrintedNumber(text.mSource, text.mFormat, settings_) : std::nullopt) {
    cell.value = number->value;
    cell.format.numberFormat = std::move(number->numberFormat);
  }
  return cell;
}

}  // namespace norvex
