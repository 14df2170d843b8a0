// A picture whose file does not exist is left out, and the run names each file that a picture object missed,
// once, whether a writer runs the report or writes the pages of a preview.
#include "platform/pictures/picture_file.h"
#include "tests/shared/classes/norvex/every_writer/every_writer.h"
#include "tests/support/reports/fake_preview.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

const std::string kNamed = "IIF(id = 2, 'logo.png', 'gone' + TRANSFORM(id) + '.png')";

class PictureReport : public EveryWriter {
 protected:
  // A page for each record; the page header's picture is missing on every page, the detail's on the first
  // and the third.
  PictureReport() {
    WriteFile(report.Folder() / "logo.png", EncodePng({1, 1, {1, 2, 3, 255}}));
    report.Numbered(3)
        .PageHeader(20, {Image("missing.png", 9, 9)})
        .Detail(400, {Field("id"), Image("", 9, 9).Set("OFFSET", 2).Set("NAME", kNamed).At(100, 0)});
  }

  std::string Fixed(const std::string& times) const {
    return fmt::format("warning: report.frx: picture file {} does not exist ({})",
                       report.Folder() / "missing.png", times);
  }

  std::string Named(int id, const std::string& times) const {
    return fmt::format("warning: report.frx: picture \"{}\": file {}gone{}.png does not exist ({})", kNamed,
                       report.Folder().Path(), id, times);
  }
};

using MissingPictures = PictureReport;
using MissingPreviewPictures = PictureReport;

TEST_P(MissingPictures, AreOneWarningForEachFileOfEachPictureObject) {
  const auto writer = NewWriter(GetParam());
  ASSERT_EQ(writer->Save(report.Write()), cnOK) << writer->GetDiagnostics().Failure();
  if (GetParam().fileType == cnXML) {
    EXPECT_THAT(Logged(*writer), IsEmpty()) << "the data file holds no pictures";
  } else {
    EXPECT_THAT(Logged(*writer), ElementsAre(Fixed("3 times, first at record 1"), Named(1, "at record 1"),
                                             Named(3, "at record 3")));
  }
}

INSTANTIATE_TEST_SUITE_P(, MissingPictures, testing::ValuesIn(kEveryFormat), FormatName);

TEST_P(MissingPreviewPictures, AreToldForThePagesThatLackThem) {
  FakePreview preview(library.GetHost(), report.Write());
  const std::pair<std::vector<int>, std::vector<std::string>> cases[] = {
      {{2}, {Fixed("at record 2")}},
      {{3, 2}, {Fixed("2 times, first at record 3"), Named(3, "at record 3")}},
      {{1, 3}, {Fixed("2 times, first at record 1"), Named(1, "at record 1"), Named(3, "at record 3")}},
  };
  for (const auto& [pages, expected] : cases) {
    const auto writer = NewWriter(GetParam());
    ASSERT_EQ(writer->SavePreview(preview, {.pages = pages}), cnOK) << writer->GetDiagnostics().Failure();
    EXPECT_THAT(Logged(*writer), ElementsAreArray(expected)) << "page " << pages.front();
  }
}

INSTANTIATE_TEST_SUITE_P(, MissingPreviewPictures, testing::ValuesIn(FormatsOfPreviews()), FormatName);

}  // namespace
}  // namespace norvex::test
