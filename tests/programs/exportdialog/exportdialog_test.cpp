/*
 * Runs the exportdialog program as a separate process and judges it by its exit status, its error
 * output, the text of the PDF and the arguments passed to the opener. The fixture removes the
 * display variables, so a test that wants a display brings its own. Clauses and the path of a
 * table go in as arguments and standard input.
 */
#include <csignal>

#include "platform/text/strings.h"
#include "tests/support/environment.h"
#include "tests/support/reports/report_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr auto kProgram = NORVEX_BIN_DIR "exportdialog";

class ExportProgram : public testing::Test {
 protected:
  ExportProgram() {
    // One name contains the word "while", so a scope that quotes it shows whether keywords inside
    // strings are left alone.
    builder_.Detail(15, {Field("name")})
        .Rows("NAME:C9 FORECAST:N1", {{"Ash", 1}, {"Elm", 0}, {"Oak", 2}, {"a while", 1}, {"Yew", 3}});
  }

  std::string Pdf() const { return builder_.Folder() / "report.pdf"; }
  std::string Text() const { return OutputOf({"pdftotext", "-layout", Pdf(), "-"}); }

  ReportBuilder builder_;
  RecordedOpener opener_;
  ScopedVariable display_{"DISPLAY", std::nullopt};
  ScopedVariable wayland_{"WAYLAND_DISPLAY", std::nullopt};
  ScopedVariable platform_{"QT_QPA_PLATFORM", std::nullopt};
};

TEST_F(ExportProgram, OnADisplayItConvertsTheScopeOpensThePdfAndEnds) {
  // Otherwise libdbus starts a bus for the display, and leaks in doing so.
  const ScopedVariable noBus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  // The for clause skips Elm with its 0, and the while clause ends the run at the fourth record,
  // so Yew is not reached although its forecast is 3.
  OutputOf({"xvfb-run", "-a", kProgram, builder_.Write(), "for forecast > 0 while name # 'a while'"});
  EXPECT_EQ(Text(), "Ash\nOak\n\f");
  EXPECT_THAT(opener_.Arguments(), ElementsAre(Pdf()));
}

TEST_F(ExportProgram, WithoutADisplayItUsesTheTerminal) {
  // The variable is set but is meant to name no running display, so its mere presence must not
  // decide for a window.
  const ScopedVariable stale("DISPLAY", ":987");
  const std::string report = builder_.WithoutCursor().Write();
  const Outcome outcome =
      RunProgram({kProgram, report, "for forecast = 0"}, builder_.Folder() / "data.dbf\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Text(), "Elm\n\f");
}

TEST_F(ExportProgram, AStoppedRunKeepsTheOlderFileAndOpensNone) {
  const TemporaryFolder ledger;
  const std::string report = WriteLedger(ledger.Path(), 300'000);
  WriteFile(ledger / "ledger.pdf", "the older ledger");
  // A run ended by a signal reports 128 plus its number, here 128 + 15 = 143.
  EXPECT_EQ(StopWhileWriting({kProgram, report}, ledger / "ledger.pdf", 100'000, SIGTERM).status,
            128 + SIGTERM);
  EXPECT_TRUE(ReadFile(ledger / "ledger.pdf") == "the older ledger");
  EXPECT_THAT(FilesIn(ledger.Path()), ElementsAre("ledger.frt", "ledger.frx", "ledger.pdf", "sales.dbf"));
  EXPECT_THAT(opener_.Arguments(), testing::IsEmpty());
}

TEST_F(ExportProgram, TroubleIsOneLineAndAStatus) {
  const std::string report = builder_.Write();
  // This replacement succeeds while FAIL is empty or unset; the last case sets it to make opening
  // the PDF fail.
  const ScopedProgram noViewer("xdg-open", "[ -z \"$FAIL\" ]");
  // A missing report gives 2, the other troubles 3. The keyword in capitals is not accepted as a
  // clause, unlike the lower-case one below it.
  const std::tuple<std::vector<std::string>, int, std::string> cases[] = {
      {{kProgram, ""}, 2, "error: File .FRX does not exist."},
      {{kProgram, report, "FOR forecast > 0"}, 3, "gives no condition"},
      {{kProgram, report, "for forcast > 0"}, 3, "forcast"},
      {{"env", "FAIL=1", kProgram, report}, 3, "cannot open"},
  };
  for (const auto& [command, status, text] : cases) {
    const Outcome outcome = RunProgram(command);
    EXPECT_EQ(outcome.status, status) << text;
    EXPECT_THAT(SplitLines(outcome.err), ElementsAre(HasSubstr(text)));
  }
  EXPECT_THAT(OutputOf({kProgram, "--help"}), StartsWith("Usage: exportdialog"));
}

}  // namespace
}  // namespace norvex::test
