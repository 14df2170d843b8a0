#include <filesystem>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

TEST(Paths, WindowsPathsResolveOnThisHost) {
  EXPECT_EQ(ResolvePath("/a/b/c/", R"(..\..\img\x.bmp)"), "/a/img/x.bmp");
  EXPECT_EQ(ResolvePath("/a", R"(D:\pics\x.bmp)"), "D:/pics/x.bmp");
  EXPECT_EQ(ForceExtension(R"(v1.0\sales)", "frx"), R"(v1.0\sales.frx)");
  EXPECT_EQ(StemOf("a/sales.2026.frx"), "sales.2026");
}

TEST(Paths, FilesAreFoundInAnyCaseButAnExactMatchWins) {
  const TemporaryFolder folder;
  std::filesystem::create_directory(folder / "Data");
  WriteFile(folder / "Data/Счёт.dbf", "");
  WriteFile(folder / "Data/a.dbf", "");
  WriteFile(folder / "Data/A.dbf", "");
  EXPECT_EQ(FindFile(folder / R"(DATA\СЧЁТ.DBF)"), folder / "Data/Счёт.dbf");
  EXPECT_EQ(FindFile(folder / "data/a.dbf"), folder / "Data/a.dbf");
  EXPECT_EQ(FindFile(folder / "data"), std::nullopt);
}

TEST(Files, FailuresNameTheFile) {
  const TemporaryFolder folder;
  WriteFile(folder / "short.dbf", "12345");
  EXPECT_THAT([&] { InputFile(folder / "short.dbf").Read(2, size_t{1} << 40); }, FailsWith("short.dbf"));
  EXPECT_THAT([&] { WriteFile(folder / "none/x.pdf", ""); }, FailsWith("x.pdf: cannot create"));
  EXPECT_THAT([] { WriteFile("/dev/full", "x"); }, FailsWith("No space left"));
}

}  // namespace
}  // namespace norvex::test
