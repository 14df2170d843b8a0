// The objects of a band: what the report definition says of them, and where they stand in the band's present
// output. Lengths are in the writer's units; positions count from the band's top and the left margin.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/language/format.h"
#include "shared/classes/norvex/engine/placed_object.h"
#include "shared/classes/norvex/engine/report_expression.h"
#include "shared/classes/norvex/engine/running_total.h"
#include "shared/classes/norvex/engine/setting.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex {

class Font;

enum class FloatMode { kFloat = 1, kTop = 2, kBottom = 3 };

// A box or line that reaches below its own band. Those that end in _RSZ are resized to reach the band where
// they end: the summary, the page footer and the group footer.
enum SpanKind : int {
  kInsideItsBand = -1,
  cnFROM_ANY_BAND_TO_ANY_BAND,
  cnFROM_TITLE_BAND_TO_ANY_BAND,
  cnFROM_TITLE_BAND_TO_ANY_BAND_RSZ,
  cnFROM_PAGE_HEADER_BAND_TO_ANY_BAND,
  cnFROM_PAGE_HEADER_BAND_TO_ANY_BAND_RSZ,
  cnFROM_GROUP_HEADER_BAND_TO_ANY_BAND,
  cnFROM_GROUP_HEADER_BAND_TO_ANY_BAND_RSZ,
};

struct ReportLinkParameter {
  std::string name;
  ReportExpression value;
};

using Extent = Setting<double, Between<0, 99999>>;

struct AnyObject {
  explicit AnyObject(ObjectType type) : nObjectType(type) {}
  virtual ~AnyObject() = default;

  virtual std::unique_ptr<AnyObject> CopyObject() const = 0;
  // Fills in how the object looks.
  virtual void Describe(PlacedObject& placed) const = 0;

  bool IsText() const { return nObjectType == cnREPOBJ_TEXT || nObjectType == cnREPOBJ_FIELD; }
  bool IsShape() const { return nObjectType == cnREPOBJ_LINE || nObjectType == cnREPOBJ_BOX; }
  bool StretchesWithBand() const { return lStretch && IsShape(); }
  bool SpansBands() const { return nMltBandObjType != kInsideItsBand; }
  bool SpansFromTitle() const {
    return nMltBandObjType == cnFROM_TITLE_BAND_TO_ANY_BAND ||
           nMltBandObjType == cnFROM_TITLE_BAND_TO_ANY_BAND_RSZ;
  }
  double Bottom() const { return nVPosition + nHeight; }
  double PlacedTop() const { return nVPosition + nSurDelta - nMoveDelta; }
  // How far below the bottom of its band it was designed: 0 but for what lies in the bar under the band, such
  // as a rule under the band's content. That goes where the band's bottom goes, and does not make the band
  // taller.
  double DepthBelowBand() const { return Exceeds(0, nBottomDelta) ? -nBottomDelta : 0; }

  ObjectType nObjectType;
  double nVPosition = 0;
  Extent nHPosition{0, kIgnoreOthers};
  double nHeight = 0;
  Extent nWidth{0, kIgnoreOthers};
  double nBottomDelta = 0;  // from its top to the bottom of its band
  FloatMode nFloat = FloatMode::kFloat;
  bool lStretch = false;
  bool lTransparent = true;
  Color nForeColor = kNoColor;
  Color nBackColor = kNoColor;
  SpanKind nMltBandObjType = kInsideItsBand;

  // When it prints.
  ReportExpression cPrintWhen;
  bool lPrintRepeats = true;
  bool lPrintInFirstWholeBand = false;
  Setting<int, Between<0, 99>> nPrintOnGroupChange{0, kIgnoreOthers};
  bool lRemoveLineIfBlank = false;

  // From the comment directives.
  ReportExpression cHyperLink;
  ReportExpression cReportLink;
  std::vector<ReportLinkParameter> aReportLinkParameters;

  // Its neighbours in the band.
  std::vector<AnyObject*> aSurrounders;      // above a floating object: they push it down when they grow
  std::vector<AnyObject*> aBlankObjects;     // on the same removable line
  std::vector<AnyObject*> aRemoveObjects;    // below that line
  std::vector<AnyObject*> aUpRemoveObjects;  // above it
  bool lCanBeRemoved = false;
  bool lDontCalculate = false;  // another object of the line carries the line's height
  double nReMoveDelta = 0;      // the height that goes with the line

  // The present output.
  bool lDontPrint = false;
  bool lRemoved = false;
  double nSurDelta = 0;         // pushed down by objects that grew
  double nMoveDelta = 0;        // moved up by removed lines
  double nSurBottomDelta = 0;   // removed below it
  double nStretchedHeight = 0;  // what it takes on this page
  double nNewHeight = 0;        // what it needs on all pages together
  double nOveredSurDelta = 0;   // left free below a text that was split at the page end

  // A copy that is carried to the next page or column.
  double nOriginalHeight = 0;
  double nOveredVPositionDelta = 0;  // shifted down there
};

struct AnyShape : AnyObject {
  using AnyObject::AnyObject;
  void Describe(PlacedObject& placed) const override;

  double nPenSize = 1;
  PenPattern nPenPattern = cnREPORT_PEN_PATTERN_NORMAL;
  BorderSite nBorderSite = BorderSite::kAll;
  double nMltBandObjApndHeight = 0;    // of a spanning shape: its parts inside its first and its last band
  double nMltBandObjSuffixHeight = 0;  // its part inside the summary band
};

struct AnyLine final : AnyShape {
  AnyLine() : AnyShape(cnREPOBJ_LINE) {}
  std::unique_ptr<AnyObject> CopyObject() const override { return std::make_unique<AnyLine>(*this); }
  void Describe(PlacedObject& placed) const override;

  bool lVertical = false;
};

struct AnyBox final : AnyShape {
  AnyBox() : AnyShape(cnREPOBJ_BOX) {}
  std::unique_ptr<AnyObject> CopyObject() const override { return std::make_unique<AnyBox>(*this); }
  void Describe(PlacedObject& placed) const override;

  FillPattern nFillPat = cnREPORT_FILL_PATTERN_NO_FILL_NO_COLOR;
  uint8_t nRectangleType = 0;
};

struct PictureFile {
  // `name` is seen from the report's folder.
  static PictureFile Find(std::string_view reportPath, std::string_view name);

  std::string path;  // empty for no picture
  bool exists = false;
};

struct AnyImage final : AnyObject {
  AnyImage() : AnyObject(cnREPOBJ_IMAGE) {}
  std::unique_ptr<AnyObject> CopyObject() const override { return std::make_unique<AnyImage>(*this); }
  void Describe(PlacedObject& placed) const override;

  ImageSourceType nImageSourceType = cnIMAGE_SOURCE_FILE;
  PictureFit nStretch = PictureFit::kClip;
  PictureFile file;                   // of a picture from a file
  ReportExpression sourceExpression;  // the General field, or what yields the file's name
};

// A field or a label.
struct AnyField final : AnyObject {
  using AnyObject::AnyObject;
  std::unique_ptr<AnyObject> CopyObject() const override { return std::make_unique<AnyField>(*this); }
  void Describe(PlacedObject& placed) const override;

  bool IsLabel() const { return nObjectType == cnREPOBJ_TEXT; }
  bool IsTotal() const { return total.Type() != cnTOTAL_NONE; }

  ReportExpression cExpression;
  ReportExpression cFormat;
  char cDataType = 'C';  // or 'N', or 'D'
  RunningTotal total;
  int nResetAt = 0;
  std::string_view cReportObjectName;
  int nDataColumn = 0;  // its place among all fields of the report, from 0

  Alignment nAlignment = cnALIGN_LEFT;
  std::string_view cFontName;
  int nFontSize = 0;
  int nFontStyle = 0;  // FontStyleBit values
  const Font* font = nullptr;
  double nLineHeight = 0;

  // A label's text, or a field's text in the present output.
  std::string cLinePerObject;
  double nTextWidth = 0;  // of its first line if it was wrapped, else of all its lines together
  bool lNumeric = false;
  bool lStretched = false;  // the carried rest of a split text, already wrapped
  Value uRepeatedValue = "";

  // What cFormat last gave.
  std::string_view pictureText;
  Picture picture;
};

}  // namespace norvex
