// The programs and the examples explain themselves alike: on request to standard output, and when called
// wrongly, with nothing done, to standard error.
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::IsEmpty;
using testing::StartsWith;

TEST(Usage, IsGivenOnRequestAndForMissingArguments) {
  for (const std::string name : {"pdfbatch", "exportdialog", "example-convert", "example-preview"}) {
    const std::string program = NORVEX_BIN_DIR + name;
    const Outcome help = RunProgram({program, "--help"});
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_THAT(help.out, StartsWith("Usage: " + name + " ")) << name;
    EXPECT_THAT(help.err, IsEmpty()) << name;

    const Outcome bare = RunProgram({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", program});
    EXPECT_EQ(bare.status, 2) << name;
    EXPECT_THAT(bare.out, IsEmpty()) << name;
    EXPECT_EQ(bare.err, help.out) << name;
  }
}

}  // namespace
}  // namespace norvex::test
