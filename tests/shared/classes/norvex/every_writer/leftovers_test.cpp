// A conversion leaves the process as it found it, whether it succeeds or not.
#include <malloc.h>
#include <unistd.h>

#include "platform/files/paths.h"
#include "platform/pictures/picture_file.h"
#include "shared/classes/norvex/word/word_file.h"
#include "tests/shared/classes/norvex/every_writer/every_writer.h"
#include "tests/support/environment.h"
#include "tests/support/reports/browser_links.h"

namespace {

// The count that arms __wrap_write. While it is negative, writes go through untouched; at zero or
// more, that many writes succeed and the next one fails.
int writesUntilFailure = -1;

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier): the names are the linker's and the sanitizer's.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" ssize_t __real_write(int descriptor, const void* bytes, size_t count);

extern "C" ssize_t __wrap_write(int descriptor, const void* bytes, size_t count) {
  // With 2 here, two writes pass while the count falls to 0. The third finds 0, leaves -1 behind
  // and fails. The failure is therefore a single one: what a writer writes afterwards, while it
  // cleans up, goes through again.
  if (writesUntilFailure < 0 || writesUntilFailure-- > 0) return __real_write(descriptor, bytes, count);
  errno = ENOSPC;
  return -1;
}
// NOLINTEND(bugprone-reserved-identifier)

namespace norvex::test {
namespace {

using testing::IsEmpty;

size_t AllocatedBytes() {
  // The symbol is weak, so its address is null in a build without a sanitizer and must be tested
  // before the call.
  if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
  const auto heap = mallinfo2();
  // Large blocks are mapped apart from the heap, so hblkhd has to be added to the blocks in use or
  // a leak of such a block would not show.
  return heap.uordblks + heap.hblkhd;
}

class Leftovers : public EveryWriter {
 protected:
  Leftovers() {
    WriteFile(report.Folder() / "logo.png", EncodePng({1, 1, {1, 2, 3, 255}}));
    report.Variable("running", "id", "0", cnTOTAL_SUM)
        .Title(20, {Image("", 9, 9).Set("OFFSET", 2).Set("NAME", "'logo.png'")})
        .Detail(15, {Field("running").Numeric(), Field("SYS(2015) + TRANSFORM(_PAGETOTAL)").At(250, 0)});
  }

  // Called once the writer is destroyed, so that whatever its destructor gives back counts as
  // given back.
  void ExpectRunTimeUntouched() {
    Runtime& runtime = library.GetRuntime();
    EXPECT_EQ(CurrentFolder(), folderBefore);
    EXPECT_EQ(runtime.Session().Id(), 1);
    EXPECT_THAT(runtime.Session().OpenAreas(), IsEmpty());
    EXPECT_EQ(runtime.FindVariable("running"), nullptr);
    EXPECT_THAT(FilesIn(temporary.Path()), IsEmpty());
  }

  // Taken while the members are initialised, before a test has converted anything.
  const std::string folderBefore = CurrentFolder();
  const TemporaryFolder output;
  const TemporaryFolder temporary;
  // Declared after the folder that it names, so it is destroyed before that folder is.
  const ScopedVariable inTemporary{"TMPDIR", temporary.Path()};
};

using LongRun = Leftovers;

TEST_P(Leftovers, NoneWhicheverWriteFails) {
  // In the shared data session and in one of the report's own.
  const std::string paths[] = {report.Numbered(1500).Write("shared"),
                               report.Environment("ENVIRON", true).Write("private")};
  // Runs each report again with the failure one write later, until a run gets through without
  // meeting it; then the second report starts from the first write.
  for (int failing = 0, tried = 0; tried < 2; ++failing) {
    const std::string& path = paths[tried];
    SCOPED_TRACE(fmt::format("{}, write {}", FileNameOf(path), failing + 1));
    auto writer = NewWriter(GetParam());
    writer->cSaveFolder = output.Path();
    writer->nOutPutType = cnOUTPUT_SCREEN;
    writesUntilFailure = failing;
    const ResultCode result = writer->Save(path);
    // Reads the count and disarms it in one step, so the test's own later writes cannot fail. For
    // a conversion of five writes, failing = 0 to 4 leave -1, and failing = 5 leaves 0: the
    // failure was not reached, so the conversion must have succeeded.
    if (std::exchange(writesUntilFailure, -1) >= 0) {
      EXPECT_EQ(result, cnOK);
      EXPECT_GE(failing, 2) << "the data environment and the document are both written";
      // The finished document must go, because the next report's failing runs expect an empty
      // output folder.
      EraseFile(writer->OutputPath());
      writer.reset();
      ExpectRunTimeUntouched();
      desktop.opened.clear();
      // The loop's own increment makes this 0 for the next report.
      failing = -1;
      ++tried;
      continue;
    }
    EXPECT_NE(result, cnOK);
    EXPECT_THAT(writer->GetDiagnostics().Failure(), testing::HasSubstr("No space left"));
    writer.reset();
    EXPECT_THAT(desktop.opened, IsEmpty());
    EXPECT_THAT(FilesIn(output.Path()), IsEmpty());
    ExpectRunTimeUntouched();
  }
}

TEST_F(LongRun, AThousandConversionsLeaveNothing) {
  const std::string paths[] = {report.Write("shared"), report.Environment("ENVIRON", true).Write("private")};
  const auto convert = [&](size_t times) {
    for (size_t i = 0; i < times; ++i) {
      const size_t formats = std::size(kEveryFormat);
      // With n formats, i from 0 to n - 1 takes the shared report through them all, the next n the
      // private one, and so on in turn.
      ASSERT_EQ(NewWriter(kEveryFormat[i % formats])->Save(paths[i / formats % 2]), cnOK);
    }
  };
  // A first round before measuring, so that memory and handles acquired once and kept do not look
  // like leaks.
  convert(100);
  const size_t handles = FilesIn("/proc/self/fd").size();
  const size_t bytes = AllocatedBytes();
  convert(1000);
  EXPECT_LT(AllocatedBytes(), bytes + 16'000);  // less than the smallest allocation each time
  EXPECT_EQ(FilesIn("/proc/self/fd").size(), handles);
  ExpectRunTimeUntouched();
}

INSTANTIATE_TEST_SUITE_P(, Leftovers, testing::ValuesIn(kEveryFormat), FormatName);

using GeneralFieldPictures = EveryWriter;

// The picture of each record is written into a file for the drawing, and only an HTML page names those files.
TEST_P(GeneralFieldPictures, LeaveNoFileBesideTheOutputThatItDoesNotName) {
  const std::string png = EncodePng({1, 1, {1, 2, 3, 255}});
  const std::string path = report.Rows("PHOTO:G", {{Binary{png}}, {Binary{png}}})
                               .Detail(40, {Image("", 30, 30).Set("OFFSET", 1).Set("NAME", "data.photo"),
                                            Field("RECNO()").At(40, 0)})
                               .Write();
  std::vector<int> savedAs = {0};
  // Word can also save its document as HTML, which must not leave pictures behind either; 0 keeps
  // the writer's own file type.
  if (GetParam().fileType == cnWORD) savedAs.push_back(cnHTML);
  for (const int saveAs : savedAs) {
    SCOPED_TRACE(saveAs);
    const TemporaryFolder output;
    const auto writer = NewWriter(GetParam());
    // The cast holds because a value other than 0 is in the list only when the format is Word.
    if (saveAs != 0) static_cast<WordFile&>(*writer).nSaveAsFileType = saveAs;
    writer->cSaveFolder = output.Path();
    ASSERT_EQ(writer->Save(path), cnOK);
    const auto files = FilesIn(output.Path());
    const std::string document(FileNameOf(writer->OutputPath()));
    if (GetParam().fileType == cnHTML) {
      // The page itself and one picture for each of the two records.
      EXPECT_EQ(files.size(), 3);
      for (const std::string& source : AttributeValues(ReadFile(writer->OutputPath()), "SRC"))
        EXPECT_EQ(ReadFile(output / source), png);
    } else {
      EXPECT_THAT(files, testing::ElementsAre(document));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, GeneralFieldPictures, testing::ValuesIn(kEveryFormat), FormatName);

}  // namespace
}  // namespace norvex::test
