// The two reports that were made in the real report designer, beside the repository. They are not part of it:
// without them these tests are reported as skipped.
#include <filesystem>

#include "platform/table/table.h"
#include "platform/text/strings.h"
#include "tests/shared/classes/norvex/every_writer/every_writer.h"

namespace norvex::test {
namespace {

const std::string kOrders = NORVEX_SOURCE_DIR "../shared/samples/orders/";

// Each employee's name, and the post that the related table gives.
std::vector<std::pair<std::string, std::string>> PostsOfEmployees() {
  const auto Text = [](Table& table, RecordNumber record, std::string_view column) {
    return std::string(TrimRight(table.Read(record, *table.FindColumn(column)).AsText()));
  };
  const auto employees = OpenTable(kOrders + "sotrud.dbf");
  const auto posts = OpenTable(kOrders + "dolzhn.dbf");
  std::vector<std::pair<std::string, std::string>> pairs;
  for (RecordNumber employee = 1; employee <= employees->RecordCount(); ++employee) {
    const Value post = employees->Read(employee, *employees->FindColumn("N_DOL"));
    for (RecordNumber record = 1; record <= posts->RecordCount(); ++record) {
      if (posts->Read(record, *posts->FindColumn("N_DOL")) == post)
        pairs.emplace_back(Text(*employees, employee, "FIO"), Text(*posts, record, "NAZV_D"));
    }
  }
  return pairs;
}

class SampleReports : public EveryWriter {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kOrders)) GTEST_SKIP() << "the sample reports are not in " << kOrders;
  }

  // The text of the file, which must have been written without a warning.
  std::string Converted(std::string_view report) {
    auto writer = NewWriter(GetParam());
    writer->cSaveFolder = output_.Path();
    // As the export program does: a PDF that leaves out fonts with Cyrillic in them embeds them with a
    // warning.
    writer->lIncludeFont = true;
    const std::string path = kOrders + std::string(report);
    EXPECT_EQ(writer->InitDataEnvironment(path), cnOK);
    EXPECT_EQ(writer->Save(path), cnOK);
    EXPECT_THAT(Logged(*writer), testing::IsEmpty()) << report;
    return ReadFile(writer->OutputPath());
  }

  const TemporaryFolder output_;
};

TEST_P(SampleReports, ConvertWithoutAWarning) {
  for (const char* report : {"reportsotrud.frx", "reportusluga.frx"}) Converted(report);
}

INSTANTIATE_TEST_SUITE_P(Formats, SampleReports, testing::ValuesIn(kEveryFormat), FormatName);

class SampleData : public SampleReports {};

// The employees' report shows each employee's post through the relation of its data environment.
TEST_P(SampleData, EveryEmployeesPostComesFromTheRelatedTable) {
  const std::string xml = Converted("reportsotrud.frx");
  std::vector<std::string_view> rows;
  for (size_t end = 0; (end = xml.find("</reportsotrud_NorvXML>", end + 1)) != std::string::npos;) {
    const size_t start = xml.rfind("<reportsotrud_NorvXML>", end);
    rows.push_back(std::string_view(xml).substr(start, end - start));
  }
  const auto pairs = PostsOfEmployees();
  ASSERT_EQ(pairs.size(), 6U);
  ASSERT_EQ(rows.size(), pairs.size());
  for (size_t employee = 0; employee < pairs.size(); ++employee) {
    const auto& [name, post] = pairs[employee];
    EXPECT_THAT(std::string(rows[employee]),
                testing::AllOf(testing::HasSubstr(">" + name + "<"), testing::HasSubstr(">" + post + "<")));
  }
}

INSTANTIATE_TEST_SUITE_P(Xml, SampleData, testing::Values(kEveryFormat[2]), FormatName);

}  // namespace
}  // namespace norvex::test
