/*
 * Builds the report model from the definition's records: page settings, bands with their objects,
 * variables, and shapes that reach over several bands. The bands are stacked as areas in table
 * order, and each object goes to an area by its vertical position. Each band is then filled in
 * turn, after the spanning shapes of earlier bands have been adjusted to it. Arranging the objects
 * waits until the bands are filled, and the footers are taken off the page height at the end.
 */
#include "shared/classes/norvex/engine/report_reader.h"

#include <algorithm>
#include <utility>

#include "platform/fonts/font_library.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/band_arrangement.h"
#include "shared/classes/norvex/engine/diagnostics.h"

namespace norvex {
namespace {

// In report units: three stored decimals, summed over many bands.
constexpr double kAreaTolerance = 0.05;

// An area holds the bottom of the band above, its own top below the bar, and its own bottom. With
// a bar of b units, heights of 1000 and 500 give {0, 0, 1000} and {1000, 1000 + b, 1500 + b}.
std::vector<BandArea> AreasOf(const std::vector<const ReportRecord*>& bands) {
  std::vector<BandArea> areas;
  for (const ReportRecord* band : bands) {
    const double lower = areas.empty() ? 0 : areas.back().upper;
    const double top = areas.empty() ? 0 : lower + cnBAND_HEIGHT;
    // A negative height counts as 0, which keeps the areas in ascending order for the binary
    // search in ObjectsByArea().
    areas.push_back({lower, top, top + std::max(band->HEIGHT, 0.0)});
  }
  return areas;
}

// The designer draws each band's bar below the band. What lies in the upper half of a bar was drawn under the
// band above it, such as a rule under a row; what lies in the lower half sits just above the next band's
// content.
bool IsAboveBarMiddle(double position, const BandArea& area) {
  // The tolerance is taken off the limit, so a position that rounding leaves just short of the
  // middle counts as below it.
  return position < area.upper + cnBAND_HEIGHT / 2 - kAreaTolerance;
}

// An object on the bottom edge of a band, or in the upper half of the bar below it, still belongs to it; one
// below that under the last band belongs to none.
std::vector<std::vector<const ReportRecord*>> ObjectsByArea(const std::vector<ReportRecord>& records,
                                                            const std::vector<BandArea>& areas) {
  std::vector<std::vector<const ReportRecord*>> objects(areas.size());
  for (const ReportRecord& record : records) {
    if (!ObjectReader::IsObject(record) || record.VPOS < 0) continue;
    // Finds the first area whose bar middle lies below the object. After a band that ends at 1000,
    // with a bar of b units, an object at 1000 + b/4 stays with that band and one at 1000 + 3b/4
    // goes to the next.
    const auto area = std::partition_point(
        areas.begin(), areas.end(), [&](const BandArea& a) { return !IsAboveBarMiddle(record.VPOS, a); });
    if (area != areas.end()) objects[area - areas.begin()].push_back(&record);
  }
  return objects;
}

void SetBandProperties(AnyBand& band, const ReportRecord& record, double factor) {
  band.nHeight = record.HEIGHT * factor;
  // The roles must be literals because ReportExpression keeps only a view of them.
  band.cOnEntry = {"band entry", record.TAG};
  band.cOnExit = {"band exit", record.TAG2};
  band.lStartOnNewPage = record.PAGEBREAK;
  band.lConstantBandHeight = record.PLAIN;
  band.lPrintPageFooter = record.EJECTAFTER;
  band.lPrintOnEachPage = record.NOREPEAT;
}

AnyVariable ReadVariable(const ReportRecord& record) {
  return {.cName = std::string(Trim(record.NAME, kWhiteSpace)),
          .uValueToStore = {"variable", record.EXPR},
          .uInitialValue = {"initial value", record.TAG},
          .nTotalType = record.GetTotalType(),
          .nResetAt = record.ResetPoint(),
          .total = RunningTotal(record.GetTotalType())};
}

// A shape that starts in the first band is resized when it ends in the second.
struct SpanRule {
  BandType from;
  BandType to;
  SpanKind kind;
  SpanKind resizingKind;
};

// Each starting band occurs once, so SpanRuleFrom() can take the first match.
constexpr SpanRule kSpanRules[] = {
    {cnBAND_TITLE_REPOBJ_CODE, cnBAND_SUMMARY_REPOBJ_CODE, cnFROM_TITLE_BAND_TO_ANY_BAND,
     cnFROM_TITLE_BAND_TO_ANY_BAND_RSZ},
    {cnBAND_PAGE_HEADER_REPOBJ_CODE, cnBAND_PAGE_FOOTER_REPOBJ_CODE, cnFROM_PAGE_HEADER_BAND_TO_ANY_BAND,
     cnFROM_PAGE_HEADER_BAND_TO_ANY_BAND_RSZ},
    {cnBAND_GROUP_HEADER_REPOBJ_CODE, cnBAND_GROUP_FOOTER_REPOBJ_CODE, cnFROM_GROUP_HEADER_BAND_TO_ANY_BAND,
     cnFROM_GROUP_HEADER_BAND_TO_ANY_BAND_RSZ},
};

// Null for a band that starts no rule, such as the detail band; its spanning shapes are never
// resized.
const SpanRule* SpanRuleFrom(const AnyBand& band) {
  const auto* rule = std::ranges::find(kSpanRules, band.nBandType, &SpanRule::from);
  return rule == std::end(kSpanRules) ? nullptr : rule;
}

}  // namespace

bool ReportReader::Read(const ReportDefinition& definition) {
  const auto header = std::ranges::find(definition.records, cnREPOBJ_HEADER, &ReportRecord::OBJTYPE);
  // Without a header record the model is left as it was.
  if (header == definition.records.end()) return false;
  ReadHeader(*header);
  ReadBands(definition.records);
  for (const ReportRecord& record : definition.records) {
    if (record.OBJTYPE == cnREPOBJ_VARIABLE && !IsBlank(record.NAME))
      model_.aVariables.push_back(ReadVariable(record));
  }
  // Needs the page height from ReadHeader() and the footer heights from ReadBands(), so it comes
  // after both.
  ReserveFooters();
  return true;
}

void ReportReader::ReadHeader(const ReportRecord& header) {
  model_.page = PageSettings(header, reading_.rules, reading_.host);
  // Interned because cFontName is only a view and must not depend on the life of the record. A
  // blank name keeps the model's default.
  if (!IsBlank(header.FONTFACE)) model_.cFontName = model_.Intern(Trim(header.FONTFACE));
  // A size outside 1 to 999, such as 0, keeps the default of 9.
  if (Between<1, 999>::Accepts(header.FONTSIZE)) model_.nFontSize = header.FONTSIZE;
  model_.nFontStyle = header.FONTSTYLE;
}

void ReportReader::ReadBands(const std::vector<ReportRecord>& records) {
  std::vector<const ReportRecord*> bandRecords;
  for (const ReportRecord& record : records) {
    if (record.OBJTYPE == cnREPOBJ_BAND) bandRecords.push_back(&record);
  }
  const auto areas = AreasOf(bandRecords);
  const auto objects = ObjectsByArea(records, areas);

  std::vector<AnyBand*> bands;
  for (size_t i = 0; i < bandRecords.size(); ++i) {
    AnyBand* band = BandFor(*bandRecords[i]);
    // Runs before ProcessBand(), so that it meets only shapes of earlier bands. It also runs for a
    // band that is not printed, since a shape that passes through it still has that band's bar in
    // its designed height.
    CrossBand(band, areas[i]);
    if (!band) {
      const int kind = bandRecords[i]->OBJCODE;
      diagnostics_.Warn(kind == cnBAND_DETAIL_REPOBJ_CODE
                            ? std::string("a second detail band is not printed")
                            : fmt::format("a band of kind {} is not printed", kind));
      // The objects of the skipped band are dropped with it.
      continue;
    }
    SetBandProperties(*band, *bandRecords[i], reading_.rules.UnitsPerReportUnit());
    ProcessBand(*band, areas[i], objects[i]);
    // Two records of one kind, such as two title bands, share one AnyBand, which must be arranged
    // only once.
    if (std::ranges::find(bands, band) == bands.end()) bands.push_back(band);
  }
  // Not done inside the loop above, because CrossBand() can still shorten shapes of a band when
  // later bands are read.
  for (AnyBand* band : bands) ArrangeBand(*band);
}

// Null for a kind that we do not know, for a group footer without a header and for a second detail band,
// whose objects would print over those of the first.
AnyBand* ReportReader::BandFor(const ReportRecord& record) {
  const auto slot = [&](std::unique_ptr<AnyBand>& band) {
    if (!band) band = std::make_unique<AnyBand>(static_cast<BandType>(record.OBJCODE));
    return band.get();
  };
  switch (record.OBJCODE) {
    case cnBAND_TITLE_REPOBJ_CODE: return slot(model_.oTitleBand);
    case cnBAND_PAGE_HEADER_REPOBJ_CODE: return slot(model_.oPageHeaderBand);
    case cnBAND_COL_HEADER_REPOBJ_CODE: return slot(model_.oColumnHeaderBand);
    case cnBAND_DETAIL_REPOBJ_CODE:
      // The flag is needed because the model creates its detail band in advance, so a band that
      // exists does not show that a record was read for it.
      return std::exchange(hasDetail_, true) ? nullptr : slot(model_.oDetailBand);
    case cnBAND_COL_FOOTER_REPOBJ_CODE: return slot(model_.oColumnFooterBand);
    case cnBAND_PAGE_FOOTER_REPOBJ_CODE: return slot(model_.oPageFooterBand);
    case cnBAND_SUMMARY_REPOBJ_CODE: return slot(model_.oSummaryBand);
    case cnBAND_GROUP_HEADER_REPOBJ_CODE:
      // The size before the push is the index of the new group. Footers close the innermost open
      // group: after headers 0 and 1, the first footer goes to group 1 and the second to group 0.
      openGroups_.push_back(model_.aGroupBands.size());
      model_.aGroupBands.push_back({.cExpression = {"group", record.EXPR}});
      // The pointer stays valid when aGroupBands grows, since the band itself is held by a
      // unique_ptr.
      return slot(model_.aGroupBands.back().header);
    case cnBAND_GROUP_FOOTER_REPOBJ_CODE: {
      if (openGroups_.empty()) return nullptr;
      ReportGroup& group = model_.aGroupBands[openGroups_.back()];
      openGroups_.pop_back();
      return slot(group.footer);
    }
    default: return nullptr;
  }
}

// Once for each font of the report, however many objects use it.
void ReportReader::TellMissingStandIn(const AnyField& field) {
  if (!field.font) return;
  const Typeface& typeface = field.font->GetTypeface();
  const std::string_view missing = typeface.MissingStandIn();
  // Compared by name alone, so other sizes and styles of a font do not warn again.
  if (missing.empty() || std::ranges::find(fontsTold_, field.cFontName) != fontsTold_.end()) return;
  fontsTold_.push_back(field.cFontName);
  diagnostics_.Warn(
      fmt::format("font \"{}\": its stand-in {} is not installed, so the text is measured in {}",
                  field.cFontName, missing, typeface.MainFace().Family()));
}

void ReportReader::ProcessBand(AnyBand& band, const BandArea& area,
                               const std::vector<const ReportRecord*>& records) {
  ObjectReader reader(reading_);
  const bool hasHeading = !IsBlank(settings_.cHeadingText) && !settings_.lPlain && !reading_.rules.dataOnly;
  if (hasHeading && band.nBandType == cnBAND_PAGE_HEADER_REPOBJ_CODE) {
    // Added before the band's own objects, which puts the heading first in the order of output.
    band.aItems.push_back(reader.Heading(settings_.cHeadingText, area));
    TellMissingStandIn(static_cast<const AnyField&>(*band.aItems.back()));
  }
  for (const ReportRecord* record : records) {
    AnyObject& object = *band.aItems.emplace_back(reader.Read(*record, area));
    if (auto* field = dynamic_cast<AnyField*>(&object)) {
      if (field->IsTotal()) band.aTotalFields.push_back(field);
      TellMissingStandIn(*field);
    }
    // A frame that ends a pixel or so into the bar below was drawn to fit its band.
    const double bottom = record->VPOS + record->HEIGHT;
    // The shape must be taller than one bar, because AddSpanningObject() takes a bar off its
    // height.
    if (object.IsShape() && !IsAboveBarMiddle(bottom, area) &&
        Exceeds(object.nHeight, reading_.rules.BandBar())) {
      AddSpanningObject(static_cast<AnyShape&>(object), band, area, bottom);
    }
  }
}

void ReportReader::AddSpanningObject(AnyShape& shape, AnyBand& band, const BandArea& area, double bottom) {
  model_.aMultyBandObject.push_back({&shape, bottom, &band});
  // This is the bar under the shape's own band. CrossBand() takes off one more for each later band
  // that the shape passes: a box from the title through the page header into the detail band loses
  // two in all.
  shape.nHeight -= reading_.rules.BandBar();
  const SpanRule* rule = SpanRuleFrom(band);
  shape.nMltBandObjType = rule ? rule->kind : cnFROM_ANY_BAND_TO_ANY_BAND;
  // The part inside the first band, from the shape's top to the band's bottom: in a band 1000
  // high, a shape that starts at 400 has 600, converted to the writer's units.
  if (rule)
    shape.nMltBandObjApndHeight =
        (area.upper - area.top) * reading_.rules.UnitsPerReportUnit() - shape.nVPosition;
}

// Adjusts the shapes of earlier bands that pass through this one, or end in it.
void ReportReader::CrossBand(const AnyBand* band, const BandArea& area) {
  for (const auto& [shape, bottom, owner] : model_.aMultyBandObject) {
    if (bottom > area.upper + kAreaTolerance)
      shape->nHeight = std::max(shape->nHeight - reading_.rules.BandBar(), 0.0);
    // The range begins at the bottom of the band above, so it takes in this band's bar as well.
    const bool endsHere = bottom > area.lower + kAreaTolerance && bottom < area.upper - kAreaTolerance;
    const SpanRule* rule = SpanRuleFrom(*owner);
    if (!endsHere || !band || !rule || rule->to != band->nBandType) continue;
    const double inside = (bottom - area.top) * reading_.rules.UnitsPerReportUnit();
    shape->nMltBandObjType = rule->resizingKind;
    // Adds to the part in the first band that AddSpanningObject() stored: 600 there and 200 here
    // make 800, of which a summary band also keeps the 200 as the suffix.
    shape->nMltBandObjApndHeight += inside;
    if (rule->to == cnBAND_SUMMARY_REPOBJ_CODE) shape->nMltBandObjSuffixHeight = inside;
  }
}

void ReportReader::ArrangeBand(AnyBand& band) const {
  if (reading_.rules.fieldsLastFromLeft) ProcessFieldObjects(band.aItems);
  ProcessFloatObjects(band.aItems);
  ProcessRemoveObjects(band.aItems);
}

void ReportReader::ReserveFooters() {
  const double offset = reading_.rules.footersAddPrinterOffset ? model_.page.nPhysicalPaperTopMargin : 0;
  for (const AnyBand* footer : {model_.oPageFooterBand.get(), model_.oColumnFooterBand.get()}) {
    // Each footer with a height takes its own bar and offset too: a height of 50, a bar of 5 and
    // no offset leave 55 less for the rest of the page. A missing or empty footer takes nothing.
    if (footer && footer->nHeight > 0)
      model_.page.nPageHeight -= footer->nHeight + reading_.rules.BandBar() + offset;
  }
}

}  // namespace norvex
