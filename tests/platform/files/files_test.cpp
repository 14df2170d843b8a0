/*
 * Checks path rules and file writing on the host's own file system. Paths written the Windows way,
 * with backslashes and careless letter case, have to lead to real files here. For writing, the
 * tests look into the folder before and after Close, since the names found there show whether a
 * new file is still waiting, has been dropped or has taken its place.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "tests/support/environment.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

TEST(Paths, WindowsPathsResolveOnThisHost) {
  // The two steps up drop `c` and `b`, leaving `/a`. A path with a drive letter ignores the base
  // folder.
  EXPECT_EQ(ResolvePath("/a/b/c/", R"(..\..\img\x.bmp)"), "/a/img/x.bmp");
  EXPECT_EQ(ResolvePath("/a", R"(D:\pics\x.bmp)"), "D:/pics/x.bmp");
  // The dot in the folder's name begins no extension, so one is appended rather than `.0\sales`
  // being replaced.
  EXPECT_EQ(ForceExtension(R"(v1.0\sales)", "frx"), R"(v1.0\sales.frx)");
  EXPECT_EQ(StemOf("a/sales.2026.frx"), "sales.2026");
}

TEST(Paths, FilesAreFoundInAnyCaseButAnExactMatchWins) {
  const TemporaryFolder folder;
  std::filesystem::create_directory(folder / "Data");
  WriteFile(folder / "Data/Счёт.dbf", "");
  WriteFile(folder / "Data/a.dbf", "");
  // Differs from the file above only in case, so the host's file system has to tell the two apart.
  WriteFile(folder / "Data/A.dbf", "");
  EXPECT_EQ(FindFile(folder / R"(DATA\СЧЁТ.DBF)"), folder / "Data/Счёт.dbf");
  EXPECT_EQ(FindFile(folder / "data/a.dbf"), folder / "Data/a.dbf");
  // A folder of that name exists, but only files count.
  EXPECT_EQ(FindFile(folder / "data"), std::nullopt);
}

TEST(Files, FailuresNameTheFile) {
  const TemporaryFolder folder;
  WriteFile(folder / "short.dbf", "12345");
  // Asks for 2^40 bytes of a file that has five.
  EXPECT_THAT([&] { InputFile(folder / "short.dbf").Read(2, size_t{1} << 40); }, FailsWith("short.dbf"));
  EXPECT_THAT([&] { WriteFile(folder / "none/x.pdf", ""); }, FailsWith("x.pdf: cannot create"));
  // On Linux this device opens normally and then fails every write as a full disk would.
  EXPECT_THAT([] { WriteFile("/dev/full", "x"); }, FailsWith("No space left"));
}

// Until it is complete, the new file lies beside the old one, which a dropped or failed file leaves as it
// was.
TEST(Files, ANewFileTakesThePlaceOfTheOldOnlyOnceComplete) {
  using testing::ElementsAre;
  const TemporaryFolder folder;
  const std::string path = folder / "ledger.pdf";
  WriteFile(path, "older");
  {
    // Goes out of scope without Close, which discards what was written.
    OutputFile dropped(path);
    dropped.Write("newer");
  }
  EXPECT_THAT(
      [&] {
        // Lives only inside the lambda, so the later writes are not cut. Close is in there too, as
        // the error may show only when buffered bytes are flushed.
        const FileSizeLimit limit(100);
        OutputFile cut(path);
        cut.Write(std::string(1000, 'x'));
        cut.Close();
      },
      FailsWith("ledger.pdf: cannot write: File too large"));
  EXPECT_EQ(ReadFile(path), "older");
  EXPECT_THAT(FilesIn(folder.Path()), ElementsAre("ledger.pdf"));

  OutputFile file(path);
  file.Write("newer");
  // Changes the first byte of what is already written, still in the unfinished file.
  file.WriteAt(0, "N");
  EXPECT_EQ(ReadFile(path), "older");
  EXPECT_THAT(FilesIn(folder.Path()),
              ElementsAre("ledger.pdf", testing::StartsWith("ledger.pdf.unfinished-")));
  file.Close();
  EXPECT_EQ(ReadFile(path), "Newer");
  EXPECT_THAT(FilesIn(folder.Path()), ElementsAre("ledger.pdf"));
}

// The new file gets the permissions of any new one, a link keeps leading to the file, a name without a folder
// stays in the folder that was current, and a device is written as it is.
TEST(Files, TheNewFileIsWhatANewFileWouldBe) {
  const TemporaryFolder folder;
  WriteFile(folder / "private.pdf", "older");
  chmod((folder / "private.pdf").c_str(), 0600);
  ASSERT_EQ(symlink("private.pdf", (folder / "link.pdf").c_str()), 0);
  // Fixes the outcome whatever the caller's mask is: 0666 without the bits of 022 is 0644, not the
  // 0600 of the older file. The mask belongs to the whole process, so it is put back at once.
  const mode_t old = umask(022);
  WriteFile(folder / "link.pdf", "newer");
  umask(old);
  struct stat status {};
  // lstat looks at the link itself, where stat would follow it.
  lstat((folder / "link.pdf").c_str(), &status);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(ReadFile(folder / "private.pdf"), "newer");
  stat((folder / "private.pdf").c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0644);
  {
    const std::string current = CurrentFolder();
    SetCurrentFolder(folder.Path());
    OutputFile relative("relative.pdf");
    // The folder changes back before anything is written, so the name must have been resolved when
    // the file was constructed.
    SetCurrentFolder(current);
    relative.Write("here");
    relative.Close();
  }
  EXPECT_EQ(ReadFile(folder / "relative.pdf"), "here");
  EXPECT_THAT(FilesIn(folder.Path()), testing::ElementsAre("link.pdf", "private.pdf", "relative.pdf"));
  EXPECT_NO_THROW(WriteFile("/dev/null", "x"));
  EXPECT_THAT([&] { WriteFile(folder.Path(), "x"); }, FailsWith("cannot create: Is a directory"));
}

}  // namespace
}  // namespace norvex::test
