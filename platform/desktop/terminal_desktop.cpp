/*
 * Serves as the desktop through standard error, standard input and helper programs. The status
 * text and the log share the terminal: status_ remembers what is showing, so a log line can clear
 * it first and an unchanged text is not written again. Quoted text passes through Printable on its
 * way out. A draft mail becomes a file that is opened like any other.
 */
#include "platform/desktop/terminal_desktop.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/process.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

// On some desktops xdg-open stays until the viewer is closed.
constexpr std::chrono::milliseconds kOpenPatience{1500};

void WriteToStandardError(const std::string& text) {
  std::fputs(text.c_str(), stderr);
}

// Messages quote reports and their data, which must not break the line or steer the terminal.
std::string Printable(std::string_view text) {
  std::string line(text);
  // The unsigned parameter matters: as signed values, the bytes of UTF-8 letters would be
  // negative, count as less than a space and be blanked.
  std::ranges::replace_if(
      line, [](unsigned char c) { return c < ' ' || c == 0x7F; }, ' ');
  return line;
}

std::string OpenArgument(std::string_view target) {
  if (const auto file = FindFile(target)) return FullPath(*file);
  // A leading dash would make xdg-open read the target as an option; a full path starts with a
  // slash instead. Links pass unchanged.
  return target.starts_with('-') ? FullPath(target) : std::string(target);
}

}  // namespace

TerminalDesktop::TerminalDesktop(std::string programName) : programName_(std::move(programName)) {}

void TerminalDesktop::ShowError(std::string_view text) {
  Log(fmt::format("error: {}", text));
}

void TerminalDesktop::Log(std::string_view line) {
  ShowOnTerminal("");
  WriteToStandardError(fmt::format("{}: {}\n", programName_, Printable(line)));
}

void TerminalDesktop::ShowStatus(std::string_view text) {
  ShowOnTerminal(text);
}

void TerminalDesktop::ShowOnTerminal(std::string_view status) {
  if (status == status_) return;
  status_ = status;
  // Returns to the start of the line and erases what a longer text left behind the new one.
  if (isatty(STDERR_FILENO)) WriteToStandardError(fmt::format("\r{}\033[K", Printable(status)));
}

std::optional<std::string> TerminalDesktop::PickTable() {
  if (isatty(STDIN_FILENO)) WriteToStandardError("Table to report on (empty to cancel): ");
  std::string line;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) line += static_cast<char>(c);
  if (IsBlank(line)) return std::nullopt;
  return std::string(Trim(line, kWhiteSpace));
}

void TerminalDesktop::ShellExecute(ShellVerb verb, std::string_view target) {
  if (verb == ShellVerb::kPrint) return Print({.file = std::string(target)});
  try {
    Launch({"xdg-open", OpenArgument(target)}, kOpenPatience);
  } catch (const Error& error) {
    throw Error("{}: cannot open: {}", target, error.what());
  }
}

std::optional<PrinterMetrics> TerminalDesktop::DefaultPrinter() {
  return DefaultPrinterMetrics();
}

void TerminalDesktop::Print(const PrintJob& job) {
  PrintOnDefaultPrinter(job);
}

void TerminalDesktop::SendMail(const MailItem& mail) {
  SendThroughSendmail(mail);
}

void TerminalDesktop::DisplayMail(const MailItem& mail) {
  TemporaryFolder folder;
  const std::string draft = folder / "draft.eml";
  WriteFile(draft, ComposeDraft(mail));
  ShellExecute(ShellVerb::kOpen, draft);
  // Reached only if opening did not throw, so a failed draft is removed with its folder. Otherwise
  // the file must stay, because the mail program may read it after this returns.
  folder.Keep();
}

}  // namespace norvex
