/*
 * Writes a document as a DOCX package in which each page is a section whose single paragraph
 * anchors the page's shapes. The constructor adds the fixed members and opens the main one,
 * WritePage() streams each page but the last into it, and Finish() writes the last page, closes
 * the body, adds the pictures and saves. Elements stay open across methods, so each Close() count
 * must match what was opened before it. Shape ids and relationships are shared by all pages.
 */
#include "platform/office/drawing_ml.h"
#include "platform/office/package.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "platform/word/document.h"
#include "platform/word/formats.h"
#include "platform/word/units.h"

namespace norvex::word {
namespace {

using office::Relationships;
using office::Shape;
using office::ShapeType;
using office::ToEmu;
using office::XmlStream;

// Used both to start the member and to name it to Save(), which must agree.
constexpr std::string_view kMainMember = "word/document.xml";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kAnchorNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr std::string_view kShapeNamespace =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// In the order of office::Alignment.
constexpr std::string_view kAlignments[] = {"left", "center", "right"};

// Paragraphs have no spacing around them, so that a text box holds as many lines as were measured for it.
constexpr std::string_view kStyles =
    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>)"
    R"(<w:sz w:val="20"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>)"
    R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)";

constexpr std::string_view kCompatibility =
    R"(<w:compat><w:compatSetting w:name="compatibilityMode" )"
    R"(w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>)";

// One name serves three purposes: "styles" gives the member word/styles.xml, the content type
// ending in "wordprocessingml.styles" and the root element w:styles. The content goes in
// unescaped, so it must be well-formed and use no prefix but "w".
void AddFixedMember(office::Package& package, const std::string& name, std::string_view content) {
  const std::string root = "w:" + name;
  package.AddXml("word/" + name + ".xml", "wordprocessingml." + name, [&](XmlStream& xml, Relationships&) {
    xml.Open(root).Set("xmlns:w", kMainNamespace).Raw(content).Close();
  });
}

// The schema fixes the order of the elements: the two "hide" switches come before w:compat. Each
// is written only when its option is off, since a missing element means that errors are shown.
std::string SettingsOf(const Options& options) {
  std::string settings;
  if (!options.IsOn(LogicalOption::kCheckSpellingAsYouType)) settings += "<w:hideSpellingErrors/>";
  if (!options.IsOn(LogicalOption::kCheckGrammarAsYouType)) settings += "<w:hideGrammaticalErrors/>";
  return settings.append(kCompatibility);
}

// The main member is written from its start to its end while the pages come, and the members that it refers
// to come before and after it.
class DocxWriter : public DocumentWriter {
 public:
  // Members are initialized in the order of their declaration, so Start() may use document_ and
  // package_ but not xml_, relationships_ or id_.
  DocxWriter(const Document& document, const std::string& path)
      : document_(document), package_(path), xml_(Start()), relationships_(package_.Related()) {
    relationships_.Add("styles", "styles.xml");
    relationships_.Add("settings", "settings.xml");
    xml_.Open("w:document").Set("xmlns:w", kMainNamespace).Set("xmlns:r", office::kRelationshipsNamespace);
    xml_.Set("xmlns:wp", kAnchorNamespace).Set("xmlns:a", office::kDrawingNamespace);
    // The document and body elements stay open until Finish() closes both.
    xml_.Set("xmlns:wps", kShapeNamespace).Set("xmlns:pic", kPictureNamespace).Open("w:body");
  }

  void WritePage(const office::Shapes& page) override { WriteSection(page, false); }

  void Finish(const office::Shapes& lastPage) override {
    WriteSection(lastPage, true);
    // The last section's setup is a direct child of the body and must follow its last paragraph.
    WritePageSetup();
    xml_.Close(2);
    // The pictures come after the last page, when every shape that refers to one has been written.
    // The folder matches the "media/" that WritePicture() uses, which is relative to the main
    // member's own folder, "word/".
    package_.AddPictures("word/media/", document_.Pictures());
    package_.Save(kMainMember);
  }

 private:
  XmlStream& Start() {
    AddFixedMember(package_, "styles", kStyles);
    // The options are read here, so a change made while the pages come does not reach the file.
    AddFixedMember(package_, "settings", SettingsOf(document_.GetOptions()));
    return package_.StartXml(kMainMember, "wordprocessingml.document.main");
  }

  // One paragraph anchors the shapes. It also ends the section, except for the last, which the body ends.
  void WriteSection(const office::Shapes& section, bool isLast) {
    xml_.Open("w:p");
    if (!isLast) {
      // Paragraph properties must come before the runs. A section setup inside them makes this
      // paragraph the last of its section.
      xml_.Open("w:pPr");
      WritePageSetup();
      xml_.Close();
    }
    // Shapes get rising ids in this order, and with them rising heights, so a later shape covers
    // an earlier one.
    for (const Shape* shape : section.BackToFront()) WriteShape(*shape);
    xml_.Close();
  }

  // Written anew for each section from the document's one setup, which is why it must not change
  // between pages. The schema wants type, size and margins in this order.
  void WritePageSetup() {
    const PageSetup& page = document_.pageSetup;
    xml_.Open("w:sectPr").Raw(R"(<w:type w:val="nextPage"/>)");
    // These sizes are in twentieths of a point: 612 points are 12240.
    xml_.Open("w:pgSz").Set("w:w", ToTwips(page.pageWidth)).Set("w:h", ToTwips(page.pageHeight));
    if (page.orientation == Orientation::kLandscape) xml_.Set("w:orient", "landscape");
    // Custom paper has no code to give, so the attribute is left out and the size alone counts.
    if (page.paperSize != kCustomPaper) xml_.Set("w:code", page.WindowsPaperCode());
    xml_.Close().Open("w:pgMar").Set("w:top", ToTwips(page.margins.top));
    xml_.Set("w:right", ToTwips(page.margins.right)).Set("w:bottom", ToTwips(page.margins.bottom));
    xml_.Set("w:left", ToTwips(page.margins.left)).Set("w:header", 0).Set("w:footer", 0).Set("w:gutter", 0);
    // Closes the margins and the section setup.
    xml_.Close(2);
  }

  void WriteShape(const Shape& shape) {
    // Counts through the whole document, not per page, because drawing ids should not repeat. The
    // first shape has id 1 and relative height 2.
    ++id_;
    xml_.Open("w:r")
        .Open("w:drawing")
        .Open("wp:anchor")
        .Set("simplePos", false)
        .Set("relativeHeight", id_ + 1);
    xml_.Set("behindDoc", false).Set("locked", false).Set("layoutInCell", true).Set("allowOverlap", true);
    // A shape's position counts from the margins, while WriteOffset() declares offsets from the
    // page's edge, so the frame is converted first.
    WritePlacement(document_.pageSetup.OnPaper(shape.frame));
    office::WriteIdentity(xml_, "wp:docPr", shape, id_, relationships_);
    xml_.Open("a:graphic").Open("a:graphicData");
    if (shape.type == ShapeType::kPicture) {
      WritePicture(shape);
    } else {
      WriteDrawnShape(shape);
    }
    // Closes the graphic data, graphic, anchor, drawing and run. The two branches above must
    // therefore close all that they open themselves.
    xml_.Close(5);
  }

  void WritePlacement(const office::Frame& frame) {
    // The schema demands this element even though simplePos="0" on the anchor makes readers ignore
    // it. The position, extent and wrapping must follow in this order.
    xml_.Raw(R"(<wp:simplePos x="0" y="0"/>)");
    WriteOffset("wp:positionH", frame.left);
    WriteOffset("wp:positionV", frame.top);
    // DrawingML counts in EMU, 12700 to a point, so 72 points are 914400.
    xml_.Open("wp:extent").Set("cx", ToEmu(frame.width)).Set("cy", ToEmu(frame.height)).Close();
    xml_.Empty("wp:wrapNone");
  }

  void WriteOffset(std::string_view element, double points) {
    xml_.Open(element).Set("relativeFrom", "page");
    xml_.Open("wp:posOffset").Text(std::to_string(ToEmu(points))).Close(2);
  }

  void WritePicture(const Shape& shape) {
    // The attribute belongs to the graphic data element that WriteShape() left open, so it must be
    // set before any child is opened.
    xml_.Set("uri", kPictureNamespace).Open("pic:pic").Open("pic:nvPicPr");
    // The picture repeats the id of its anchor, as both describe the same shape.
    office::WriteIdentity(xml_, "pic:cNvPr", shape, id_, relationships_);
    xml_.Empty("pic:cNvPicPr").Close();
    // The picture is dereferenced, so a shape of this type must have one.
    office::WritePictureFill(xml_, "pic:blipFill", shape.crop,
                             relationships_.AddPicture("media/", *shape.picture));
    office::WriteShapeProperties(xml_, "pic:spPr", shape);
    xml_.Close();
  }

  void WriteDrawnShape(const Shape& shape) {
    const bool isTextBox = shape.type == ShapeType::kTextBox;
    xml_.Set("uri", kShapeNamespace).Open("wps:wsp");
    xml_.Raw(isTextBox ? R"(<wps:cNvSpPr txBox="1"/>)" : "<wps:cNvSpPr/>");
    // LibreOffice lays an upright "line" on its side when its length rounds a certain way.
    office::WriteShapeProperties(xml_, "wps:spPr", shape,
                                 shape.type == ShapeType::kLine ? "straightConnector1" : "");
    // The text must come before the body properties, and those are required even for a shape
    // without text.
    if (isTextBox) {
      WriteText(shape);
      office::WriteBodyProperties(xml_, "wps:bodyPr", shape.textFrame);
    } else {
      xml_.Empty("wps:bodyPr");
    }
    xml_.Close();
  }

  // The text carries the link too: a click on it would not reach the shape.
  void WriteText(const Shape& box) {
    const office::TextFrame& textFrame = box.textFrame;
    const std::string& link = box.hyperlink;
    xml_.Open("wps:txbx").Open("w:txbxContent");
    // Each measured line becomes a paragraph of its own, so line breaks do not depend on the
    // reader's wrapping.
    for (const std::string_view line : textFrame.Lines()) {
      xml_.Open("w:p");
      WriteParagraphFormat(textFrame, textFrame.Overhang(box.frame.width));
      // The hyperlink element encloses the run, which adds one level to close below.
      if (!link.empty()) xml_.Open("w:hyperlink").Set("r:id", relationships_.AddHyperlink(link));
      xml_.Open("w:r");
      WriteFont(textFrame.font);
      // Without "preserve", blanks at the ends of a line could be dropped. The closing covers
      // text, run and paragraph, and the hyperlink when there is one.
      xml_.Open("w:t").Set("xml:space", "preserve").Text(line).Close(link.empty() ? 3 : 4);
    }
    xml_.Close(2);
  }

  // LibreOffice wraps a text box whatever its body says, so a line that must not wrap gets negative indents.
  void WriteParagraphFormat(const office::TextFrame& textFrame, const office::Margins& overhang) {
    xml_.Open("w:pPr");
    // With no line height, the paragraph keeps the single spacing of the default style.
    if (textFrame.lineHeight > 0)
      xml_.Open("w:spacing").Set("w:line", ToTwips(textFrame.lineHeight)).Set("w:lineRule", "exact").Close();
    if (overhang.left > 0 || overhang.right > 0)
      xml_.Open("w:ind")
          .Set("w:left", -ToTwips(overhang.left))
          .Set("w:right", -ToTwips(overhang.right))
          .Close();
    WriteValue("w:jc", kAlignments[static_cast<int>(textFrame.alignment)]);
    xml_.Close();
  }

  void WriteFont(const office::Font& font) {
    constexpr size_t kLongestName = 31;
    // Cut by characters, not bytes, so that a name in another script is never broken inside a
    // letter.
    const std::string_view name = Characters(font.name, 0, kLongestName);
    xml_.Open("w:rPr").Open("w:rFonts").Set("w:ascii", name).Set("w:hAnsi", name).Set("w:cs", name).Close();
    // Hebrew and Arabic letters take their weight, slant and size from the elements that end in "Cs".
    if (font.bold) xml_.Raw("<w:b/><w:bCs/>");
    if (font.italic) xml_.Raw("<w:i/><w:iCs/>");
    if (font.strikethrough) xml_.Empty("w:strike");
    WriteValue("w:color", office::HexColor(font.color));
    // Sizes are in half points, so 10.5 points are written as 21.
    WriteValue("w:sz", ToHalfPoints(font.size));
    WriteValue("w:szCs", ToHalfPoints(font.size));
    if (font.underline) WriteValue("w:u", "single");
    xml_.Close();
  }

  void WriteValue(std::string_view element, const auto& value) {
    xml_.Open(element).Set("w:val", value).Close();
  }

  // The document must outlive the writer, as pages, setup and pictures are read from it up to the
  // end.
  const Document& document_;
  office::Package package_;
  // This and the relationships are references obtained from package_, which is why package_ is
  // declared before them.
  XmlStream& xml_;
  Relationships& relationships_;
  int id_ = 0;
};

}  // namespace

// Making the writer already adds the styles and settings and opens the main member, so the options
// must be set by then.
std::unique_ptr<DocumentWriter> StartDocx(const Document& document, const std::string& path) {
  return std::make_unique<DocxWriter>(document, path);
}

}  // namespace norvex::word
