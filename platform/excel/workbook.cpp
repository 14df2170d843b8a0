/*
 * Keeps the sheets with the newest in front and writes them into a package from the oldest on.
 * SaveAs() alone writes all of them at once. After StartSaveAs(), AddSheet() writes the sheet
 * before the new one and drops it, so finished sheets need not stay in memory, and SaveAs() with
 * the same path writes the last one and completes the package. The writer gathers styles and names
 * on the way, so the workbook's own members come after the sheets.
 */
#include "platform/excel/workbook.h"

#include <fmt/core.h>

#include <vector>

#include "platform/excel/drawing_xml.h"
#include "platform/excel/sheet_xml.h"
#include "platform/excel/styles_xml.h"
#include "platform/files/file.h"
#include "platform/office/package.h"
#include "platform/text/error.h"

namespace norvex::excel {

using office::Relationships;
using office::XmlStream;

// Writes the sheets in the order in which they were added, which is the reverse of the order of the tabs,
// and the workbook's own members at the end.
class Workbook::Writer {
 public:
  Writer(std::string_view path, const office::ShapeResources& resources)
      : package_(path), resources_(resources) {}

  void WriteSheetMembers(const Sheet& sheet, bool active) {
    // Counts the sheets written before this one, so the name may join names_ only after the number
    // is taken.
    const int number = static_cast<int>(names_.size()) + 1;
    const std::string drawing = sheet.shapes.IsEmpty() ? "" : fmt::format("drawings/drawing{}.xml", number);
    if (!drawing.empty()) {
      package_.AddXml("xl/" + drawing, "drawing",
                      [&](XmlStream& xml, Relationships& related) { WriteDrawing(xml, related, sheet); });
    }
    package_.AddXml(
        "xl/" + MemberOf(number), "spreadsheetml.worksheet", [&](XmlStream& xml, Relationships& related) {
          const std::string drawingId = drawing.empty() ? "" : related.Add("drawing", "../" + drawing);
          WriteSheet(xml, related, sheet, {.styles = styles_, .drawingId = drawingId, .active = active});
        });
    names_.push_back(sheet.name);
  }

  void Finish() {
    constexpr std::string_view kWorkbook = "xl/workbook.xml";
    package_.AddXml(kWorkbook, "spreadsheetml.sheet.main", [&](XmlStream& xml, Relationships& related) {
      xml.Open("workbook")
          .Set("xmlns", kSpreadsheetNamespace)
          .Set("xmlns:r", office::kRelationshipsNamespace);
      xml.Raw("<bookViews><workbookView/></bookViews>").Open("sheets");
      // The sheet written last becomes the first tab: of three, sheet3.xml gets sheetId 1 and
      // sheet1.xml gets 3.
      for (int number = static_cast<int>(names_.size()); number > 0; --number) {
        xml.Open("sheet").Set("name", names_[number - 1]).Set("sheetId", names_.size() + 1 - number);
        xml.Set("r:id", related.Add("worksheet", MemberOf(number))).Close();
      }
      related.Add("styles", "styles.xml");
    });
    // The styles are complete only now, as WriteSheet() adds to them.
    package_.AddXml("xl/styles.xml", "spreadsheetml.styles",
                    [&](XmlStream& xml, Relationships&) { styles_.Write(xml); });
    package_.AddPictures("xl/media/", resources_.pictures);
    package_.Save(kWorkbook);
  }

 private:
  // As the workbook sees it.
  static std::string MemberOf(int number) { return fmt::format("worksheets/sheet{}.xml", number); }

  office::Package package_;
  const office::ShapeResources& resources_;
  Styles styles_;
  std::vector<std::string> names_;  // of the sheets written, from the first
};

Workbook::Workbook() {
  AddSheet();
}

// Defined where Writer is complete, as deleting the writer needs its definition.
Workbook::~Workbook() = default;

Sheet& Workbook::AddSheet() {
  if (writer_) {
    // During a save, references to this sheet end here, so the caller must be done with it before
    // adding the next.
    writer_->WriteSheetMembers(sheets_.front(), false);
    sheets_.pop_front();
    ++savedSheets_;
  }
  return sheets_.emplace_front(fmt::format("Sheet{}", SheetCount() + 1), resources_);
}

void Workbook::StartSaveAs(std::string_view path) {
  if (writer_ || savedSheets_ > 0) throw Error("{}: the workbook is saved as {} already", path, savingTo_);
  writer_ = std::make_unique<Writer>(path, resources_);
  savingTo_ = path;
  // The front sheet stays open for changes; of three sheets, the two older ones are written and
  // dropped.
  for (; sheets_.size() > 1; ++savedSheets_) {
    writer_->WriteSheetMembers(sheets_.back(), false);
    sheets_.pop_back();
  }
}

void Workbook::SaveAs(std::string_view path) {
  if (writer_ && path != savingTo_) throw Error("{}: the workbook is being saved as {}", path, savingTo_);
  if (!writer_ && savedSheets_ > 0)
    throw Error("{}: the sheets before the active one have gone into {}", path, savingTo_);
  // Taking the writer leaves writer_ empty. Another SaveAs() then works if no sheet has been
  // dropped, and otherwise ends in the error above.
  const auto writer = writer_ ? std::move(writer_) : std::make_unique<Writer>(path, resources_);
  for (size_t sheet = sheets_.size(); sheet > 0; --sheet)
    writer->WriteSheetMembers(sheets_[sheet - 1], sheet == 1);
  writer->Finish();
}

}  // namespace norvex::excel
