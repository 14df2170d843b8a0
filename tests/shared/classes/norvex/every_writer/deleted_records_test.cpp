// Records marked deleted print unless the report's code hides them, and every writer tells how many of them
// it printed, once, whether it runs the report or writes the pages of a preview.
#include "tests/shared/classes/norvex/every_writer/every_writer.h"
#include "tests/support/reports/fake_preview.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class DeletedRecordsReport : public EveryWriter {
 protected:
  // A page for each record, with a page total, so that the report is laid out twice. Records 2 and 3 are
  // marked deleted.
  DeletedRecordsReport() {
    report.Numbered(4).MarkedDeleted({2, 3}).Detail(400, {Field("id")}).PageFooter(15, {Field("_PAGETOTAL")});
  }

  static std::string Told(const std::string& count) {
    const bool isOne = count == "1 record";
    return fmt::format(
        "warning: report.frx: data.dbf: {} marked deleted {} printed; SET DELETED ON in the report's code "
        "leaves {} out",
        count, isOne ? "is" : "are", isOne ? "it" : "them");
  }
};

using DeletedRecords = DeletedRecordsReport;
using DeletedPreviewRecords = DeletedRecordsReport;

TEST_P(DeletedRecords, AreToldOnce) {
  const auto writer = NewWriter(GetParam());
  ASSERT_EQ(writer->Save(report.Write()), cnOK) << writer->GetDiagnostics().Failure();
  EXPECT_THAT(Logged(*writer), ElementsAre(Told("2 records")));
}

INSTANTIATE_TEST_SUITE_P(, DeletedRecords, testing::ValuesIn(kEveryFormat), FormatName);

TEST_P(DeletedPreviewRecords, AreToldForThePagesThatPrintThem) {
  FakePreview preview(library.GetHost(), report.Write());
  const std::pair<PageSelection, std::vector<std::string>> cases[] = {
      {{.pages = {4, 1}}, {}},
      {{.pages = {2}, .copies = 2}, {Told("1 record")}},
      {{.pages = {3, 1, 2}}, {Told("2 records")}},
  };
  for (const auto& [selection, expected] : cases) {
    const auto writer = NewWriter(GetParam());
    ASSERT_EQ(writer->SavePreview(preview, selection), cnOK) << writer->GetDiagnostics().Failure();
    EXPECT_THAT(Logged(*writer), ElementsAreArray(expected)) << "page " << selection.pages.front();
  }
}

INSTANTIATE_TEST_SUITE_P(, DeletedPreviewRecords, testing::ValuesIn(FormatsOfPreviews()), FormatName);

}  // namespace
}  // namespace norvex::test
