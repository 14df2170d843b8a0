#include "platform/excel/workbook.h"

#include <fmt/core.h>

#include "platform/excel/drawing_xml.h"
#include "platform/excel/sheet_xml.h"
#include "platform/excel/styles_xml.h"
#include "platform/office/package.h"

namespace norvex::excel {
namespace {

using office::Package;
using office::Relationships;
using office::XmlStream;

// Returns the member's name as the workbook sees it.
std::string AddSheetMembers(Package& package, const Sheet& sheet, int number, Styles& styles) {
  const std::string drawing = sheet.shapes.IsEmpty() ? "" : fmt::format("drawings/drawing{}.xml", number);
  if (!drawing.empty()) {
    package.AddXml("xl/" + drawing, "drawing",
                   [&](XmlStream& xml, Relationships& related) { WriteDrawing(xml, related, sheet); });
  }
  std::string name = fmt::format("worksheets/sheet{}.xml", number);
  package.AddXml("xl/" + name, "spreadsheetml.worksheet", [&](XmlStream& xml, Relationships& related) {
    const std::string drawingId = drawing.empty() ? "" : related.Add("drawing", "../" + drawing);
    WriteSheet(xml, related, sheet, {.styles = styles, .drawingId = drawingId, .active = number == 1});
  });
  return name;
}

}  // namespace

Sheet& Workbook::AddSheet() {
  return sheets_.emplace_front(fmt::format("Sheet{}", sheets_.size() + 1), resources_);
}

void Workbook::SaveAs(std::string_view path) const {
  constexpr std::string_view kWorkbook = "xl/workbook.xml";
  Package package;
  Styles styles;
  package.AddXml(kWorkbook, "spreadsheetml.sheet.main", [&](XmlStream& xml, Relationships& related) {
    xml.Open("workbook").Set("xmlns", kSpreadsheetNamespace).Set("xmlns:r", office::kRelationshipsNamespace);
    xml.Raw("<bookViews><workbookView/></bookViews>").Open("sheets");
    for (int number = 0; const Sheet& sheet : sheets_) {
      const std::string member = AddSheetMembers(package, sheet, ++number, styles);
      xml.Open("sheet").Set("name", sheet.name).Set("sheetId", number);
      xml.Set("r:id", related.Add("worksheet", member)).Close();
    }
    related.Add("styles", "styles.xml");
  });
  package.AddXml("xl/styles.xml", "spreadsheetml.styles",
                 [&](XmlStream& xml, Relationships&) { styles.Write(xml); });
  package.AddPictures("xl/media/", resources_.pictures);
  package.Save(path, kWorkbook);
}

}  // namespace norvex::excel
