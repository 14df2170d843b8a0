/*
 * Saves small reports through the XML writer and reads the files back with xmllint. Rows() saves
 * the report, validates the file against the schema it carries and returns the remaining elements
 * as one string, which the tests compare with the rows they expect. The last test calls Save()
 * itself, because there the save has to fail.
 */
#include <algorithm>
#include <filesystem>

#include "platform/text/strings.h"
#include "tests/support/reports/conversion_test.h"

namespace norvex::test {
namespace {

class Xml : public ConversionTest {
 protected:
  // The rows as xmllint reads them, once it has validated the file against its own inline schema.
  std::string Rows(const std::string& name = "report") {
    EXPECT_EQ(writer->Save(report.Write(name)), cnOK);
    const std::string& file = writer->OutputPath();
    // The root's first child is the schema, which xmllint wants as a file of its own. The rows
    // begin at the second child.
    WriteFile(report.Folder() / "schema.xsd", OutputOf({"xmllint", "--xpath", "/*/*[1]", file}));
    OutputOf({"xmllint", "--noout", "--schema", report.Folder() / "schema.xsd", file});
    // xmllint exits with an error when an XPath matches nothing, as it does for a report without
    // records, so only its output is taken here.
    return ReplaceAll(RunProgram({"xmllint", "--noblanks", "--xpath", "/*/*[position() > 1]", file}).out,
                      "\n", "");
  }

  std::unique_ptr<AnyFile> writer = library.CreateWriter("XMLFile");
};

TEST_F(Xml, EachFieldLandsInTheRowThatIsCurrentWhenItPrints) {
  // Two bands of 300 points fit on a Letter page, so record 3 opens page 2. Record 2 prints no
  // detail, but its row still takes the total of the group that ends there, 1 + 2 = 3.
  report.Numbered(3)
      .PageHeader(15, {Field("_PAGENO"), Label("ignored")})
      .Group("id > 2", {}, {Field("id").Total(cnTOTAL_SUM, cnGROUP_OFFSET).Numeric("99.99")})
      .Detail(300, {Field("id * 1.5").When("id <> 2")});
  EXPECT_EQ(Rows("My Report"),
            "<My_Report_NorvXML><F1>1</F1><F2>1.5</F2><F3/></My_Report_NorvXML>"
            "<My_Report_NorvXML><F1/><F2/><F3>3</F3></My_Report_NorvXML>"
            "<My_Report_NorvXML><F1>2</F1><F2>4.5</F2><F3>3</F3></My_Report_NorvXML>");
}

TEST_F(Xml, IsWellFormedWhateverTheDataAndTheNameHold) {
  // U+0001 is not allowed in XML 1.0 even when escaped, so it has to vanish from the text.
  report.Rows("T:C20", {{"<a>&\x01]]>"}}).PageHeader(900, {}).Detail(15, {Field("t")});
  EXPECT_EQ(Rows("1 <ä>&"), "<_1__ä___NorvXML><F1>&lt;a&gt;&amp;]]&gt;</F1></_1__ä___NorvXML>");
}

TEST_F(Xml, CountsThePagesThatTheReportHasInPdf) {
  report.Rows("NOTES:M", {{Words(2000)}})
      .Detail(15, {Field("LEFT(notes, 2)"), Field("_PAGETOTAL"),
                   Field("notes").Stretch().At(0, 14).Size(300, 12)});
  const auto pdf = library.CreateWriter("PDFFile");
  ASSERT_EQ(pdf->Save(report.Write("pdf")), cnOK);
  // pdftotext ends each page with a form feed, so counting them counts the pages.
  const auto pages = std::ranges::count(OutputOf({"pdftotext", pdf->OutputPath(), "-"}), '\f');
  ASSERT_GT(pages, 2);
  EXPECT_THAT(Rows(), testing::StartsWith(fmt::format("<report_NorvXML><F1>w1</F1><F2>{}</F2>", pages)));
}

TEST_F(Xml, NoRecordGivesTheSchemaAlone) {
  report.Detail(15, {Field("id")});
  writer->cFORExpression = ".F.";
  EXPECT_EQ(Rows(), "");
}

TEST_F(Xml, NoFieldOrAFailedWriteSkipsTheOutputAction) {
  writer->nOutPutType = cnOUTPUT_SCREEN;
  EXPECT_EQ(writer->Save(report.Write()), cnCANNOT_INSTANCE_XML_FILES);
  writer->Release();
  // Opening /dev/full succeeds and writing to it fails, so this reaches the failed write and not a
  // failed open.
  std::filesystem::create_symlink("/dev/full", report.Folder() / "full.xml");
  writer->cExportFileName = "full";
  EXPECT_EQ(writer->Save(report.Detail(15, {Field("id")}).Write()), cnCANNOT_INSTANCE_XML_FILES);
  EXPECT_THAT(desktop.opened, testing::IsEmpty());
}

}  // namespace
}  // namespace norvex::test
