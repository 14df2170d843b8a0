/*
 * Builds the objects of a band from their report records. Read makes an object of the record's
 * kind, then adds its place, colours, print rules and the directives in the record's comment; a
 * run for data only stops after the kind and the print-when. What concerns the whole report, such
 * as data column numbers, contents entries and the fallback font, sits in the shared model, which
 * reading both uses and changes. A record has to pass IsObject before it goes to Read.
 */
#include "shared/classes/norvex/engine/object_reader.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/fonts/font_library.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/engine/property_lines.h"
#include "shared/classes/norvex/engine/text_layout.h"

namespace norvex {
namespace {

constexpr int kLargestFontSize = 99;
constexpr int kLargestCurvature = 99;

// A pen of size 0 is the thinnest one.
int PenSize(const ReportRecord& record) {
  return std::max(record.PENSIZE, 1);
}

// An office application has its own thinnest pen.
int OfficePenSize(const ReportRecord& record) {
  // A box without a pen pattern gets size 0 whatever PENSIZE says, and DeltasOf treats that 0 as a
  // case of its own.
  return record.OBJTYPE == cnREPOBJ_BOX && record.PENPAT == 0 ? 0 : std::max(record.PENSIZE, 0);
}

void ReadPrintRules(AnyObject& object, const ReportRecord& record) {
  constexpr int kInFirstWholeBand = 3;
  object.lRemoveLineIfBlank = record.NOREPEAT;
  object.lPrintRepeats = record.SUPALWAYS;
  object.lPrintInFirstWholeBand = record.SUPALWAYS || record.SUPRPCOL == kInFirstWholeBand;
  // SUPGROUP counts from cnGROUP_OFFSET, so cnGROUP_OFFSET + 2 gives 3. An object with SUPALWAYS
  // keeps the default.
  if (!record.SUPALWAYS) object.nPrintOnGroupChange = record.SUPGROUP - cnGROUP_OFFSET + 1;
}

FloatMode FloatModeOf(const ReportRecord& record) {
  // FLOAT wins over TOP and TOP over BOTTOM. A record with none of them floats too.
  if (record.FLOAT) return FloatMode::kFloat;
  return record.TOP ? FloatMode::kTop : record.BOTTOM ? FloatMode::kBottom : FloatMode::kFloat;
}

ReportLinkParameter ParseParameter(std::string_view text) {
  // Without a blank, find gives npos, which the minimum turns into the length: the whole text is
  // then the name and the expression is empty. "id customer.id" gives the name "id" and the rest
  // from the blank on.
  const size_t blank = std::min(text.find(' '), text.size());
  return {std::string(text.substr(0, blank)), {"link parameter", text.substr(blank)}};
}

}  // namespace

// ReadKind takes any type that it does not list for a picture, so other records must be turned
// away here.
bool ObjectReader::IsObject(const ReportRecord& record) {
  return OneOf<cnREPOBJ_TEXT, cnREPOBJ_LINE, cnREPOBJ_BOX, cnREPOBJ_FIELD, cnREPOBJ_IMAGE>::Accepts(
      record.OBJTYPE);
}

std::unique_ptr<AnyObject> ObjectReader::Read(const ReportRecord& record, const BandArea& area) {
  auto object = ReadKind(record);
  object->cPrintWhen = {"print-when", record.SUPEXPR};
  if (rules_.dataOnly) return object;

  ReadGeometry(*object, record, area);
  const bool canStretch = record.OBJTYPE == cnREPOBJ_FIELD || object->IsShape();
  // A label has already set lStretch in ReadLabel, and that must survive. The record's own flag
  // counts only for fields and shapes, and not where columns are filled from left to right.
  object->lStretch = object->lStretch || (canStretch && record.STRETCH && !model_.page.FillsRows());
  object->nFloat = FloatModeOf(record);
  object->lTransparent = record.MODE == 1;
  object->nForeColor = record.PenColor();
  object->nBackColor = record.FillColor();
  ReadPrintRules(*object, record);
  // Comes after ReadKind because a contents entry needs the object name that ReadField gives.
  ReadDirectives(*object, record.COMMENT);
  return object;
}

std::unique_ptr<AnyObject> ObjectReader::Heading(std::string_view text, const BandArea& area) {
  auto heading = std::make_unique<AnyField>(cnREPOBJ_TEXT);
  heading->cLinePerObject = Trim(text);
  UnifyLineBreaks(heading->cLinePerObject);
  // SetFont measures the text, so the text must be final by now; the height and width below come
  // from that measurement.
  SetFont(*heading, model_.cFontName, model_.nFontSize, model_.nFontStyle);
  heading->nAlignment = cnALIGN_CENTER;
  heading->nFloat = FloatMode::kTop;
  heading->nHeight = heading->nLineHeight;
  heading->nWidth = heading->nTextWidth;
  const double shift = DeltasOf({.OBJTYPE = cnREPOBJ_TEXT}).left;
  // On a page 800 wide, a heading 200 wide starts at 300, plus the same shift that every label
  // gets.
  heading->nHPosition = (model_.page.nPageWidth - heading->nWidth) / 2 + shift;
  // In a band lower than the heading, the heading starts at the band's top instead of above it.
  heading->nVPosition = std::max((area.upper - area.top) * factor_ - heading->nHeight, 0.0);
  return heading;
}

std::unique_ptr<AnyObject> ObjectReader::ReadKind(const ReportRecord& record) {
  switch (record.OBJTYPE) {
    case cnREPOBJ_TEXT: return ReadLabel(record);
    case cnREPOBJ_FIELD: return ReadField(record);
    case cnREPOBJ_LINE: return ReadLine(record);
    case cnREPOBJ_BOX: return ReadBox(record);
    default: return ReadImage(record);
  }
}

std::unique_ptr<AnyField> ObjectReader::ReadLabel(const ReportRecord& record) {
  auto label = std::make_unique<AnyField>(cnREPOBJ_TEXT);
  if (rules_.dataOnly) return label;
  const size_t length = CharacterCount(record.EXPR);
  std::string& text = label->cLinePerObject;
  // The first and last characters enclose the text and are dropped, so 7 characters leave 5. The
  // length is counted in characters, not bytes, and the test keeps length - 2 from wrapping around
  // for a shorter EXPR.
  if (length > 2) text = TrimRight(Characters(record.EXPR, 1, length - 2));
  if (rules_.tabsBecomeBlanks) ExpandTabs(text);
  // Looks at the line breaks as the record has them, so it stays ahead of UnifyLineBreaks.
  label->lStretch = text.find('\r') != std::string::npos;
  UnifyLineBreaks(text);
  label->nAlignment = record.GetAlignment();
  SetFont(*label, record.FONTFACE, record.FONTSIZE, record.FONTSTYLE);
  return label;
}

std::unique_ptr<AnyField> ObjectReader::ReadField(const ReportRecord& record) {
  auto field = std::make_unique<AnyField>(cnREPOBJ_FIELD);
  field->cExpression = {"field", record.EXPR};
  field->total = RunningTotal(record.GetTotalType());
  field->nResetAt = record.ResetPoint();
  // Columns are numbered in the order in which fields are read. This and the page total flag stand
  // before the return, so a run for data only gets them as well.
  field->nDataColumn = model_.nFieldNumber++;
  if (ContainsIgnoringCase(record.EXPR, "_PAGETOTAL")) model_.lPageTotalIsUsed = true;
  if (rules_.dataOnly) return field;

  field->cReportObjectName = model_.Intern(UniqueName());
  field->cFormat = {"format", record.PICTURE};
  // Any other FILLCHAR leaves cDataType at its default.
  if (record.FILLCHAR == "N" || record.FILLCHAR == "D") field->cDataType = record.FILLCHAR.front();
  field->nAlignment = record.GetAlignment();
  SetFont(*field, record.FONTFACE, record.FONTSIZE, record.FONTSTYLE);
  return field;
}

std::unique_ptr<AnyLine> ObjectReader::ReadLine(const ReportRecord& record) const {
  auto line = std::make_unique<AnyLine>();
  line->lVertical = record.OFFSET == 0;
  line->nPenPattern = record.GetPenPattern();
  if (const auto& office = rules_.officeCorrections) {
    line->nPenSize = OfficePenSize(record) * (1 - office->line);
  } else {
    // Size 0 survives only under keepsHairlines; otherwise PenSize raises it to 1.
    line->nPenSize = rules_.keepsHairlines && record.PENSIZE == 0 ? 0 : PenSize(record);
  }
  return line;
}

std::unique_ptr<AnyBox> ObjectReader::ReadBox(const ReportRecord& record) const {
  auto box = std::make_unique<AnyBox>();
  // Clamped before it is narrowed: 300 becomes 99, where the bare cast would give 44.
  box->nRectangleType = static_cast<uint8_t>(std::clamp(record.OFFSET, 0, kLargestCurvature));
  box->nPenPattern = record.GetPenPattern();
  box->nFillPat = record.GetFillPattern();
  if (const auto& office = rules_.officeCorrections) {
    box->nPenSize = OfficePenSize(record) * (1 - office->line);
  } else {
    box->nPenSize = record.PENPAT == 0 ? 0 : PenSize(record);
  }
  return box;
}

std::unique_ptr<AnyImage> ObjectReader::ReadImage(const ReportRecord& record) const {
  auto image = std::make_unique<AnyImage>();
  image->nStretch = record.GetPictureFit();
  if (record.OFFSET == cnIMAGE_SOURCE_FIELD || record.OFFSET == cnIMAGE_SOURCE_EXPRESSION) {
    image->nImageSourceType = static_cast<ImageSourceType>(record.OFFSET);
    // Only the expression is kept here, since its value is not known while the definition is read.
    image->sourceExpression = {"picture", record.NAME};
  } else if (record.OFFSET == cnIMAGE_SOURCE_FILE && !rules_.dataOnly) {
    // The file name is an expression too, but it is evaluated at once, while the report is read.
    // An empty result leaves the image without a file.
    const std::string name = reading_.evaluator.Text({"picture", record.PICTURE});
    if (!name.empty()) image->file = PictureFile::Find(reading_.reportPath, name);
  }
  return image;
}

// What the report's own font stands in for is drawn in it too, so that the text is as wide as it was
// measured.
void ObjectReader::SetFont(AnyField& field, std::string_view name, int size, int style) {
  FontLibrary& fonts = reading_.host.fonts;
  name = Trim(name);
  field.cFontName = !name.empty() && fonts.IsInstalled(name) ? model_.Intern(name) : model_.cFontName;
  // Sizes outside 1 to 99 give way to the report's own size.
  field.nFontSize = size > 0 && size <= kLargestFontSize ? size : model_.nFontSize;
  field.nFontStyle = style;
  field.font =
      &fonts.Find(field.cFontName, field.nFontSize, {(style & kBoldBit) != 0, (style & kItalicBit) != 0});
  // No style is passed here, so bold or italic does not change the line height, while the width
  // below is that of the styled font.
  field.nLineHeight = fonts.Find(field.cFontName, field.nFontSize).LineHeight() * rules_.UnitsPerPixel();
  field.nTextWidth = field.font->Width(field.cLinePerObject) * rules_.UnitsPerPixel();
}

// A negative width makes the object wider, because ReadGeometry subtracts it; this is how labels
// get their extra width. Lines, fields and pictures need no correction.
ObjectReader::Deltas ObjectReader::DeltasOf(const ReportRecord& record) const {
  const auto& office = rules_.officeCorrections;
  if (record.OBJTYPE == cnREPOBJ_TEXT)
    return {.left = office ? -office->step : 0, .width = -rules_.labelExtraWidth};
  if (record.OBJTYPE != cnREPOBJ_BOX) return {};
  if (!office) return record.PENPAT == 0 ? Deltas{.width = 1, .height = 1} : Deltas{};

  const double pen = OfficePenSize(record);
  if (pen == 0) return {.width = 1 - office->line, .height = 1 - office->line};
  const double weight = pen * (1 - office->line);
  return {(pen / 2 - 1) * office->step, pen / 2 * office->step, weight - office->line, weight + office->line};
}

void ObjectReader::ReadGeometry(AnyObject& object, const ReportRecord& record, const BandArea& area) const {
  const Deltas deltas = DeltasOf(record);
  // A box lower than its correction ends at height 0, not below it.
  object.nHeight = std::max(record.HEIGHT * factor_ - deltas.height, 0.0);
  object.nStretchedHeight = object.nHeight;
  object.nWidth = record.WIDTH * factor_ - deltas.width;
  // Positions count from the top of the band's content: VPOS 8 in a band whose content starts at 5
  // gives 3 report units, before scaling and correction.
  object.nVPosition = (record.VPOS - area.top) * factor_ + deltas.top;
  object.nHPosition = record.HPOS * factor_ + deltas.left;
  // Measured from the object's top, not its bottom, down to the end of the band.
  object.nBottomDelta = (area.upper - record.VPOS) * factor_;
}

void ObjectReader::ReadDirectives(AnyObject& object, std::string_view comment) {
  for (const std::string_view line : PropertyLines(comment)) {
    // The equals sign belongs to the key: it keeps "ReportLink=" from matching a
    // "ReportLinkParameter=" line. Of repeated links the last one wins, while parameters add up.
    const auto has = [&](std::string_view key) { return ContainsIgnoringCase(line, key); };
    const auto value = [&] { return ExtractValue(line, reading_.host.runtime); };
    if (has("ReportContents=") && object.nObjectType == cnREPOBJ_FIELD) {
      // The cast holds because ReadKind makes an AnyField for this type.
      model_.aContentsField.push_back(
          {std::string(static_cast<AnyField&>(object).cReportObjectName), value()});
    }
    if (has("HyperLink=")) object.cHyperLink = {"link", value()};
    if (has("ReportLink=")) object.cReportLink = {"report link", value()};
    if (has("ReportLinkParameter=")) object.aReportLinkParameters.push_back(ParseParameter(value()));
  }
}

}  // namespace norvex
