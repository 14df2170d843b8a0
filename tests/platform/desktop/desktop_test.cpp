/*
 * Drives TerminalDesktop through real child processes and checks what arrives at the other end: a
 * recorded opener keeps its arguments, and a print server and a mail server keep what they were
 * sent. Each test gets a fresh folder and desktop from the fixture. The scoped helpers replace
 * programs or variables while they live, so they are declared before the call that depends on
 * them. Failures are expected to name the target or the helper together with the reason.
 */
#include "platform/desktop/terminal_desktop.h"
#include "platform/files/paths.h"
#include "platform/files/process.h"
#include "tests/support/mail_server.h"
#include "tests/support/print_server.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Delivery : public testing::Test {
 protected:
  // Returns the full path, so a file can be created inside the argument list of the call that uses
  // it.
  std::string File(const std::string& name, const std::string& bytes) {
    WriteFile(folder_ / name, bytes);
    return folder_ / name;
  }

  TemporaryFolder folder_;
  TerminalDesktop desktop_{"program"};
};

TEST_F(Delivery, AMessageIsOneLineAndTheStatusStaysOutOfALog) {
  testing::internal::CaptureStderr();
  desktop_.ShowStatus("5% converted");
  // The line feed and the escape character each come out as one space, so the text can neither
  // split the message nor clear the terminal; `[2J` is left as plain letters.
  desktop_.ShowError("two\nlines\033[2J");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "program: error: two lines [2J\n");
}

TEST_F(Delivery, OpenHandsOverOneArgumentThatIsNeverAnOption) {
  const RecordedOpener opener;
  const std::string file = File("a b;$(x).pdf", "");
  // The blank, the semicolon and `$(x)` must arrive as one argument, untouched by a shell. The
  // folder put before `--manual` keeps the opener from reading it as an option, while a web
  // address passes unchanged.
  for (const auto& target : {file, std::string("--manual"), std::string("https://example.org/?a=1&b=2")})
    desktop_.ShellExecute(ShellVerb::kOpen, target);
  EXPECT_THAT(opener.Arguments(),
              ElementsAre(file, CurrentFolder() + "--manual", "https://example.org/?a=1&b=2"));
}

TEST_F(Delivery, OpenReportsAFailureButDoesNotWaitForTheViewer) {
  // Both targets end with status 3, but `slow` sleeps four seconds first. An opener still running
  // when the desktop stops waiting counts as started, so its later failure goes unreported.
  const ScopedProgram opener("xdg-open", "[ $1 = slow ] && sleep 4; echo no viewer >&2; exit 3");
  EXPECT_THAT([&] { desktop_.ShellExecute(ShellVerb::kOpen, "quick"); },
              FailsWith("quick: cannot open: xdg-open failed: no viewer"));
  EXPECT_NO_THROW(desktop_.ShellExecute(ShellVerb::kOpen, "slow"));
}

TEST_F(Delivery, AHelperThatIsMissingOrHangsIsAnError) {
  EXPECT_THAT([] { RunToEnd({"no-such-helper"}, "", {}); }, FailsWith("cannot start no-such-helper"));
  EXPECT_THAT([] { RunToEnd({"sleep", "600"}, "", {}); }, FailsWith("sleep did not finish in time"));
}

TEST_F(Delivery, WithoutAPrintSystemThereIsNoPrinter) {
  // Nothing has created this socket, so the print system cannot be reached.
  const ScopedPrintSystem none(folder_ / "socket");
  EXPECT_FALSE(desktop_.DefaultPrinter());
  EXPECT_THAT([&] { desktop_.Print({.file = File("a.pdf", "%PDF")}); }, FailsWith("no default printer"));
}

TEST_F(Delivery, MetricsAreThoseOfTheDefaultPaper) {
  const PrintServer server;
  const PrinterMetrics paper = desktop_.DefaultPrinter().value_or(PrinterMetrics{});
  // Metrics come in the printer's own units. Taking the height as the 842 points of A4 gives the
  // factor for the rest; the printable height is then 842 less margins of 27 above and 36 below,
  // or 779.
  const double points = 842.0 / paper.physicalHeight;
  EXPECT_NEAR(paper.physicalWidth * points, 595, 0.5);
  EXPECT_NEAR(paper.offsetX * points, 18, 0.5);
  EXPECT_NEAR(paper.offsetY * points, 27, 0.5);
  EXPECT_NEAR(paper.printableHeight * points, 842 - 27 - 36, 0.5);
}

TEST_F(Delivery, PrintSendsAPdfAndXmlAsTheyAreAndHtmlThroughLibreOffice) {
  const PrintServer server;
  const std::string xml = "<?xml version=\"1.0\"?>\n<rows><row>Ash</row></rows>\n";
  desktop_.Print(
      {.file = File("a.pdf", "%PDF-1.4\n"), .title = "Ledger", .paperWidth = 792, .paperHeight = 612});
  // The name has a second dot and an upper-case extension, yet it must still be known as HTML.
  desktop_.ShellExecute(ShellVerb::kPrint, File("sales.2026.HTM", "<html><body><b>Harbor</b></body></html>"));
  desktop_.ShellExecute(ShellVerb::kPrint, File("rows.xml", xml));
  const auto jobs = server.JobFiles();
  // Stops the test here if a job is missing, since the lines below index all three, in the order
  // they were printed.
  ASSERT_EQ(jobs.size(), 3U);
  EXPECT_EQ(ReadFile(jobs[0]), "%PDF-1.4\n");
  EXPECT_EQ(ReadFile(jobs[2]), xml);
  // The sheet of 792 by 612 points is 11 by 8.5 inches, so a page lying on its side must still be
  // matched to the letter size, which is named upright.
  for (const char* text : {"Ledger", "na_letter_8.5x11in", "print-scaling"})
    EXPECT_TRUE(server.JobMentions(1, text)) << text;
  EXPECT_THAT(OutputOf({"pdftotext", jobs[1], "-"}), testing::StartsWith("Harbor"));
  // From here on the queue refuses new jobs, which is why this step comes last.
  OutputOf({FindProgram("cupsreject").value_or(""), "desk"});
  EXPECT_THAT([&] { desktop_.Print({.file = folder_ / "a.pdf"}); }, FailsWith("cannot print on desk"));
}

TEST_F(Delivery, AMailArrivesWholeAndItsSubjectAddsNoHeader) {
  const MailServer server;
  // A line with a lone dot can end a message early on its way through sendmail or SMTP. As 7 and
  // 256 share no factor, the loop runs through all 256 byte values, zero included.
  std::string bytes = "\n.\n\r\n";
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
  // Has letters outside ASCII, a lone dot, and a line longer than the 998 characters mail allows,
  // so it only survives if it is encoded.
  const std::string body = "<p>Zażółć</p>\n.\n" + std::string(3000, 'x');
  // The comma inside the quoted name must not split the address; the semicolon does, and the line
  // end after the last one adds no recipient.
  desktop_.SendMail({.to = "\"Doe, Jane\" <jane@example.org>; ivan@example.org;\r\n",
                     .cc = "copy@example.org",
                     .subject = "Счёт\r\nBcc: spy@example.org",
                     .htmlBody = body,
                     .attachments = {File("счёт 7.pdf", bytes)}});
  EXPECT_EQ(server.Received("recipients"), "jane@example.org ivan@example.org copy@example.org");
  EXPECT_THAT(server.Received("headers"), AllOf(HasSubstr("Subject: Счёт"), Not(HasSubstr("\nBcc"))));
  EXPECT_EQ(server.Received("body"), body);
  EXPECT_TRUE(server.Received("attachments/счёт 7.pdf") == bytes);
}

TEST_F(Delivery, AMailThatCannotGoIsAnError) {
  const ScopedProgram sendmail("sendmail", "echo relay refused; exit 75");
  // The first case gets as far as sendmail, whose standard output becomes the reason. The others
  // expect a different text, so they must fail before the helper's refusal is reported.
  const std::pair<MailItem, std::string> cases[] = {
      {{.to = "a@example.org"}, "sendmail failed: relay refused"},
      {{.to = "a@example.org\r\nBcc: spy@example.org"}, "is not a mail address"},
      {{.to = "a@example.org", .cc = "<<"}, "is not a mail address"},
      {{.to = "a@example.org", .attachments = {"gone.pdf"}}, "gone.pdf"},
  };
  for (const auto& entry : cases)
    EXPECT_THAT([&] { desktop_.SendMail(entry.first); }, FailsWith(entry.second));
}

TEST_F(Delivery, ADraftStaysOnlyWhenItWasOpened) {
  const RecordedOpener opener;
  // Drafts are created in the temporary folder, so pointing it here lets FilesIn see whether one
  // was left behind.
  const ScopedVariable temporary("TMPDIR", folder_.Path());
  {
    // Hides the recorded opener until the block ends.
    const ScopedProgram failing("xdg-open", "exit 3");
    EXPECT_THAT([&] { desktop_.DisplayMail({}); }, FailsWith("cannot open"));
  }
  EXPECT_THAT(FilesIn(folder_.Path()), testing::IsEmpty());
  // The attachment is written only after the check for an empty folder, because it lies in the
  // same one.
  desktop_.DisplayMail({.subject = "March", .attachments = {File("march.pdf", "%PDF")}});
  EXPECT_THAT(ReadFile(opener.Arguments().at(0)),
              AllOf(HasSubstr("X-Unsent: 1"), HasSubstr("Subject: March"), HasSubstr("application/pdf")));
}

}  // namespace
}  // namespace norvex::test
