#include <csignal>

#include "platform/files/file.h"
#include "tests/support/environment.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr auto kProgram = NORVEX_BIN_DIR "example-convert";

struct Format {
  std::string name;
  std::string file;  // that it writes of the ledger
};

const Format kFormats[] = {{"pdf", "ledger.pdf"},         {"word", "ledger.docx"},
                           {"rtf", "ledger.rtf"},         {"excel", "ledger.xlsx"},
                           {"excel-full", "ledger.xlsx"}, {"html", "ledger.html"},
                           {"word-html", "ledger.html"},  {"xml", "ledger.xml"}};

// Every writer leaves the older file as it was when the disk is full, and nothing beside it.
TEST(Convert, AFullDiskKeepsTheOlderFileInEveryFormat) {
  const TemporaryFolder ledger;
  const std::string report = WriteLedger(ledger.Path(), 100'000);
  for (const auto& [format, file] : kFormats) {
    const SmallDisk disk(1 << 20);
    WriteFile(disk / file, "the older ledger");
    const Outcome outcome = RunProgram({kProgram, format, report, disk.Path()});
    EXPECT_EQ(outcome.status, 2) << format;
    EXPECT_THAT(outcome.err, HasSubstr(file + ": cannot write: No space left on device")) << format;
    EXPECT_TRUE(ReadFile(disk / file) == "the older ledger") << format;
    EXPECT_THAT(FilesIn(disk.Path()), ElementsAre(file)) << format;
  }
}

// A run stopped half-way dies of the signal as before, and leaves the older file as it was.
TEST(Convert, AStoppedRunKeepsTheOlderFile) {
  const TemporaryFolder ledger;
  const std::string report = WriteLedger(ledger.Path(), 200'000);
  // The pages of an RTF file wait elsewhere until its end.
  const std::tuple<Format, int, uintmax_t> cases[] = {{kFormats[1], SIGTERM, 100'000},
                                                      {kFormats[3], SIGINT, 100'000},
                                                      {kFormats[2], SIGTERM, 0},
                                                      {kFormats[5], SIGINT, 100'000}};
  for (const auto& [format, signal, bytes] : cases) {
    const TemporaryFolder out;
    WriteFile(out / format.file, "the older ledger");
    const Outcome outcome =
        StopWhileWriting({kProgram, format.name, report, out.Path()}, out / format.file, bytes, signal);
    EXPECT_EQ(outcome.status, 128 + signal) << format.name;
    EXPECT_TRUE(ReadFile(out / format.file) == "the older ledger") << format.name;
    EXPECT_THAT(FilesIn(out.Path()), ElementsAre(format.file)) << format.name;
  }
}

// A program that reads a .docx or .xlsx as it comes, from a pipe, finds every member whole.
TEST(Convert, TheOfficeFilesReadAsAStream) {
  const TemporaryFolder folder;
  const std::string report = WriteDemo(folder.Path());
  for (const auto& [format, file, member] : {std::tuple{"word", "sales.docx", "word/document.xml"},
                                             std::tuple{"excel", "sales.xlsx", "xl/drawings/drawing1.xml"}}) {
    OutputOf({kProgram, format, report, folder.Path()});
    const std::string streamed =
        OutputOf({"sh", "-c", fmt::format("cat {} | bsdtar -xOf - {}", folder / file, member)});
    EXPECT_TRUE(streamed == OutputOf({"unzip", "-p", folder / file, member})) << file;
    EXPECT_TRUE(streamed.find("Total, Baltic") != std::string::npos) << file;
  }
}

}  // namespace
}  // namespace norvex::test
