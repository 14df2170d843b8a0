/*
 * Places the objects of a band one at a time: settles each one's height and position, wraps and
 * cuts field text, and hands the result to the writer. Positions are measured from the top of the
 * band until Draw() adds the page origin. What lies beyond the page end is copied to the band's
 * aOverItems with a position for the next page. The page-count pass has no writer but goes through
 * the same layout, so both passes break pages alike.
 */
#include "shared/classes/norvex/engine/object_placer.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/fonts/font_library.h"
#include "platform/language/runtime.h"
#include "platform/text/finally.h"
#include "platform/text/markup.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/band_arrangement.h"
#include "shared/classes/norvex/engine/field_text.h"
#include "shared/classes/norvex/engine/text_layout.h"

namespace norvex {
namespace {

bool IsFooter(const AnyBand& band) {
  return band.nBandType == cnBAND_PAGE_FOOTER_REPOBJ_CODE || band.nBandType == cnBAND_COL_FOOTER_REPOBJ_CODE;
}

std::string_view NameOf(const AnyBand& band) {
  switch (band.nBandType) {
    case cnBAND_PAGE_HEADER_REPOBJ_CODE: return "page header";
    case cnBAND_COL_HEADER_REPOBJ_CODE: return "column header";
    case cnBAND_COL_FOOTER_REPOBJ_CODE: return "column footer";
    default: return "page footer";
  }
}

// Wrapping would show a part of a number as if it were the whole.
bool StaysOnOneLine(const AnyField& field) {
  return field.lNumeric && field.cDataType == 'N' && !field.lStretch;
}

// The given top is final, so the copy drops the shifts and surrounders that led to it. The
// original height is set only once: a copy of a copy still knows the height of the first object.
AnyObject& AddOverItem(AnyBand& band, const AnyObject& object, double top) {
  AnyObject& copy = *band.aOverItems.emplace_back(object.CopyObject());
  copy.nVPosition = top;
  copy.nSurDelta = copy.nMoveDelta = 0;
  copy.aSurrounders.clear();
  if (copy.nOriginalHeight == 0) copy.nOriginalHeight = object.nHeight;
  return copy;
}

}  // namespace

bool ContinuesOnNextPage(const AnyBand& band) {
  return OneOf<cnBAND_TITLE_REPOBJ_CODE, cnBAND_GROUP_HEADER_REPOBJ_CODE, cnBAND_DETAIL_REPOBJ_CODE,
               cnBAND_GROUP_FOOTER_REPOBJ_CODE, cnBAND_SUMMARY_REPOBJ_CODE>::Accepts(band.nBandType);
}

ObjectPlacer::ObjectPlacer(Layout& layout)
    : layout_(layout),
      page_(layout.model.page),
      origin_(layout.writer ? layout.writer->Origin() : DrawingOrigin{}) {}

// True means that the object starts below the page end and was not drawn; a field that is merely
// split there gives false. The push-down must be set before the page test, and the text must be
// laid out before drawing, since layout changes the height.
bool ObjectPlacer::InsertObject(AnyObject& object, AnyBand& band, Mode mode) {
  if (layout_.rules.dataOnly) {
    DrawData(object, band);
    return false;
  }
  const bool isVisible = Exceeds(page_.nPageWidth, object.nHPosition + layout_.nColumnLeftDelta);
  // Under laysOutBeyondRightEdge the object goes on to the layout, where its text can still
  // stretch, and is only kept from being drawn.
  if (!isVisible && !layout_.rules.laysOutBeyondRightEdge) return false;

  object.nOveredSurDelta = 0;
  if (!object.StretchesWithBand()) {
    object.nStretchedHeight = object.nNewHeight = object.nHeight;
    object.nSurDelta = PushDown(object);
  }
  if (mode != Mode::kFixed && StartsBelowPage(object, band, mode)) {
    // Footer objects are dropped here, not carried.
    if (!IsFooter(band)) Carry(object, band, mode);
    return true;
  }
  if (object.nObjectType == cnREPOBJ_FIELD) LayOutField(static_cast<AnyField&>(object), band, mode);
  if (isVisible && layout_.writer) Draw(object, band);
  return false;
}

// How far below the top of the band the page ends.
double ObjectPlacer::PageEnd(Mode mode) const {
  const double room = page_.nPageHeight - layout_.nHeight;
  // With a page height of 700 and a band at 650 the room is 50. A carried object gets at least a
  // band bar, even where the band starts at or below the page end.
  return mode == Mode::kCarried ? std::max(room, layout_.rules.BandBar()) : room;
}

// How far below the top of a footer band the page ends for its objects.
double ObjectPlacer::FooterEnd(const AnyBand& band, Mode mode) const {
  // A footer starts near or below the usable height, so its own room is added to the page end.
  // With a footer of 40, a bar of 20, a column footer of 10 and a page end of -60, the sum is 10,
  // and the band's height of 40 wins.
  double allowance = band.nHeight + layout_.rules.BandBar();
  const AnyBand* columnFooter = layout_.model.oColumnFooterBand.get();
  if (columnFooter && columnFooter != &band) allowance += columnFooter->nHeight;
  // However wide the top margin is, what lies inside a footer is printed.
  return std::max<double>(PageEnd(mode) + allowance, band.nHeight);
}

// Inline, since it runs for every object placed.
inline bool ObjectPlacer::StartsBelowPage(const AnyObject& object, const AnyBand& band, Mode mode) const {
  // A rule under the last row of a page stays under it, even a pixel into the margin.
  const double top = object.PlacedTop() - object.DepthBelowBand();
  return Exceeds(top, IsFooter(band) ? FooterEnd(band, mode) : PageEnd(mode));
}

// An object at 70 in a band whose page ends at 50 goes to 20 on the next page. If the page end is
// at -5, it keeps its 70.
void ObjectPlacer::Carry(const AnyObject& object, AnyBand& band, Mode mode) const {
  // Less than nothing is left when the band itself starts below the page end.
  AddOverItem(band, object, object.PlacedTop() - std::max(PageEnd(mode), 0.0));
}

void ObjectPlacer::LayOutField(AnyField& field, AnyBand& band, Mode mode) {
  // This is the rest of a field that was split on an earlier page. Its text is already formatted
  // and wrapped; formatting it again would bring back the whole text, with the lines already
  // printed.
  if (field.lStretched) {
    SplitAtPageEnd(field, band, mode);
    return;
  }
  FormatField(field, layout_.evaluator, layout_.rules, layout_.model);
  // Must come before wrapping, since the code below recognizes lines by '\n' alone.
  UnifyLineBreaks(field.cLinePerObject);
  const bool wasWrapped = WrapField(field);
  if (field.cLinePerObject.find('\n') == std::string::npos && !field.lStretch) return;

  const double needed = CountLines(field.cLinePerObject) * field.nLineHeight;
  // Five lines of 12 need 60, so a stretching field 24 high grows to 60. In a band of constant
  // height, text that had to be wrapped does not grow and is cut to the field's height below,
  // while text that is long only by its own line breaks still does.
  if (field.lStretch && Exceeds(needed, field.nHeight) && !(wasWrapped && band.lConstantBandHeight)) {
    field.nStretchedHeight = field.nNewHeight = needed;
    if (ContinuesOnNextPage(band)) {
      SplitAtPageEnd(field, band, mode);
    } else {
      CutAtBandEnd(field, band, mode);
    }
  } else {
    SplitOffLines(field.cLinePerObject, LinesIn(field.nHeight, field.nLineHeight));
  }
}

// False when the text is narrower than the field, all its lines taken together.
bool ObjectPlacer::WrapField(AnyField& field) const {
  std::string& text = field.cLinePerObject;
  const double unitsPerPixel = layout_.rules.UnitsPerPixel();
  field.nTextWidth = field.font->Width(text) * unitsPerPixel;
  if (Exceeds(field.nWidth, field.nTextWidth) || StaysOnOneLine(field)) {
    // A line break at the end would otherwise make LayOutField() treat a single line as several.
    if (text.ends_with('\n')) text.pop_back();
    return false;
  }
  text = Wrap(text, *field.font, field.nWidth / unitsPerPixel, layout_.rules.trimsWrappedLines);
  // From here on the width is that of the first wrapped line, not of the whole text.
  field.nTextWidth = field.font->Width(text.substr(0, text.find('\n'))) * unitsPerPixel;
  return true;
}

// Keeps the whole lines that fit and carries the others. With none kept, the text is emptied.
void ObjectPlacer::SplitAtPageEnd(AnyField& field, AnyBand& band, Mode mode) const {
  // Say the page ends at 100, the field is at 40, the page footer reaches up by 10, and six lines
  // of 12 need 72. The room is 50, so four lines stay and two are carried. The field becomes 48
  // high, nOveredSurDelta is the 12 left to the page end, and the copy is 24 high.
  const double toPageEnd = PageEnd(mode) - field.PlacedTop();
  const double room = toPageEnd - layout_.FooterOverlap();
  if (!Exceeds(field.nStretchedHeight, room)) return;
  // A carried field at the top of its band keeps one line even where none fits. Otherwise the same
  // text could move from page to page without end.
  const bool mustKeepOne = mode == Mode::kCarried && !Exceeds(field.PlacedTop(), 0);
  const int kept = std::max(LinesIn(room, field.nLineHeight), mustKeepOne ? 1 : 0);
  const int carried = CountLines(field.cLinePerObject) - kept;
  // The forced line may be the only one, and then nothing is left to carry.
  if (carried <= 0) return;

  std::string rest =
      kept == 0 ? std::exchange(field.cLinePerObject, {}) : SplitOffLines(field.cLinePerObject, kept);
  field.nStretchedHeight = kept * field.nLineHeight;
  field.nOveredSurDelta = std::max(toPageEnd - field.nStretchedHeight, 0.0);

  // The copy is made after the split and gets the rest as its text. It starts at the top of the
  // band, and lStretched tells LayOutField() on the next page to go straight to splitting, so a
  // long text can run over several pages.
  auto& copy = static_cast<AnyField&>(AddOverItem(band, field, 0));
  copy.cLinePerObject = std::move(rest);
  copy.nHeight = copy.nStretchedHeight = copy.nNewHeight = carried * field.nLineHeight;
  copy.lStretched = true;
}

// A header or footer has no next page of its own to go on to: it keeps the whole lines that fit, and says
// that the others are lost. A header's room ends where the page's body does.
void ObjectPlacer::CutAtBandEnd(AnyField& field, const AnyBand& band, Mode mode) const {
  // The overlap with the page footer counts only for headers; a footer has its own limit.
  const double end = IsFooter(band) ? FooterEnd(band, mode) : PageEnd(mode) - layout_.FooterOverlap();
  const double room = end - field.PlacedTop();
  if (!Exceeds(field.nStretchedHeight, room)) return;
  const int kept = LinesIn(room, field.nLineHeight);
  if (kept == 0) {
    field.cLinePerObject.clear();
  } else {
    SplitOffLines(field.cLinePerObject, kept);
  }
  // With no line kept the height becomes 0, in step with the emptied text.
  field.nStretchedHeight = field.nNewHeight = kept * field.nLineHeight;
  layout_.evaluator.Warn(field.cExpression, fmt::format("does not fit in the {} and is cut", NameOf(band)));
}

void ObjectPlacer::Draw(const AnyObject& object, const AnyBand& band) {
  // An object that spans from the title is placed from the title's top, not from the current band.
  const double base = object.SpansFromTitle() ? origin_.titleTop : origin_.top + layout_.nHeight;
  placed_ = {.nObjectType = object.nObjectType,
             .nPage = layout_.nPage,
             .nTop = base + object.PlacedTop(),
             .nLeft = origin_.left + layout_.nColumnLeftDelta + object.nHPosition,
             .nWidth = object.nWidth,
             .nHeight = object.nStretchedHeight,
             .mSource = std::move(placed_.mSource),
             .lTransparent = object.lTransparent,
             .lStretch = object.lStretch};
  // The string was moved out of the old placed_ and back in, so its storage can be reused from
  // object to object. Its text must go before Describe() fills in the new one.
  placed_.mSource.clear();
  object.Describe(placed_);

  if (object.IsText()) {
    // Blank text is not drawn at all, so a hyperlink on it is not evaluated either.
    if (IsBlank(placed_.mSource)) return;
    placed_.mSource.resize(TrimRight(placed_.mSource).size());
    const auto& field = static_cast<const AnyField&>(object);
    if (layout_.rules.wideNumbersGrowLeft && StaysOnOneLine(field) && field.nTextWidth > field.nWidth) {
      // A number 62 wide in a field of 50 starts 12 further left and is 62 wide, so its right edge
      // stays in place.
      placed_.nLeft -= field.nTextWidth - field.nWidth;
      placed_.nWidth = field.nTextWidth;
    }
  } else if (object.nObjectType == cnREPOBJ_IMAGE) {
    if (!TakePicture(static_cast<const AnyImage&>(object))) return;
  }
  if (!object.cHyperLink.Empty()) placed_.mHyperLink = LinkOf(object);
  layout_.writer->DrawObject(placed_, object, band);
}

// Data-only output takes fields alone and skips geometry, page tests and carrying. Without a
// writer there is nothing to do, as no height depends on the text here.
void ObjectPlacer::DrawData(AnyObject& object, const AnyBand& band) {
  if (object.nObjectType != cnREPOBJ_FIELD || !layout_.writer) return;
  FormatField(static_cast<AnyField&>(object), layout_.evaluator, layout_.rules, layout_.model);
  placed_.nObjectType = cnREPOBJ_FIELD;
  placed_.nPage = layout_.nPage;
  object.Describe(placed_);
  layout_.writer->DrawObject(placed_, object, band);
}

std::string ObjectPlacer::LinkOf(const AnyObject& object) {
  const std::string link = layout_.evaluator.Text(object.cHyperLink);
  std::string address = LinkToWrite(link);
  // An address can be empty for other reasons, such as an empty link, so the warning is kept for
  // links that would run code.
  if (address.empty() && LinkRunsCode(link))
    layout_.evaluator.Warn(object.cHyperLink, "left out, since following it would run code");
  return address;
}

// Gives placed_ the picture's file. False when there is nothing to draw.
bool ObjectPlacer::TakePicture(const AnyImage& image) {
  PictureFile file = FindPicture(image);
  if (file.path.empty()) return false;
  if (!file.exists) {
    // The run's warning is given even when the writer draws missing pictures. Only a picture that
    // is left out is also reported to the writer.
    const MissingPicture missing = TellMissing(image, file.path);
    if (!layout_.rules.drawsMissingPictures) {
      layout_.writer->LeaveOutPicture(missing);
      return false;
    }
  }
  placed_.mSource = std::move(file.path);
  return true;
}

// Reached only from Draw(), which runs only with a writer, so the writer can be used here without
// a test. An empty path in the answer means that there is no picture, which draws nothing and
// warns of nothing.
PictureFile ObjectPlacer::FindPicture(const AnyImage& image) {
  if (image.nImageSourceType == cnIMAGE_SOURCE_FILE) return image.file;
  if (image.nImageSourceType == cnIMAGE_SOURCE_FIELD) {
    const Value content = layout_.evaluator.Evaluate(image.sourceExpression);
    if (!content.Is(Value::Type::kBinary)) return {};
    return {layout_.writer->GetBMPFromGenField(content.AsBinary().bytes), true};
  }
  std::string& searchPath = layout_.evaluator.GetRuntime().searchPath;
  // Whatever the expression does to the search path is undone on return. Both guards last until
  // Find() has looked for the file, so the name is resolved under the same conditions in which it
  // was evaluated.
  const auto keepSearchPath = Temporarily(searchPath, std::string(searchPath));
  const InFolder inReportFolder(layout_.reportPath);
  const std::string name = layout_.evaluator.Text(image.sourceExpression);
  return name.empty() ? PictureFile{} : PictureFile::Find(layout_.reportPath, name);
}

MissingPicture ObjectPlacer::TellMissing(const AnyImage& image, std::string path) {
  MissingPicture missing{
      .source = image.nImageSourceType == cnIMAGE_SOURCE_FILE ? "" : image.sourceExpression.Name(),
      .path = std::move(path),
      .record = layout_.evaluator.CurrentRecord()};
  // Repeated misses of one file by one expression give the same text, so they can be counted as
  // one warning. The record is kept beside the text and not in it, since it would make each
  // message different.
  layout_.evaluator.Warn(missingPictures_.WarningFor(missing));
  return missing;
}

}  // namespace norvex
