#pragma once

#include "platform/desktop/desktop.h"

namespace norvex {

// The desktop of a program without windows. Messages are lines on standard error, the table picker reads a
// path from standard input, and the status text shows only on a terminal.
class TerminalDesktop : public Desktop {
 public:
  explicit TerminalDesktop(std::string programName);

  void ShowError(std::string_view text) override;
  void Log(std::string_view line) override;
  void ShowStatus(std::string_view text) override;
  std::optional<std::string> PickTable() override;
  void ShellExecute(ShellVerb verb, std::string_view target) override;
  std::optional<PrinterMetrics> DefaultPrinter() override;
  void Print(const PrintJob& job) override;
  void SendMail(const MailItem& mail) override;
  void DisplayMail(const MailItem& mail) override;

 private:
  void ShowOnTerminal(std::string_view status);

  std::string programName_;
  std::string status_;  // what the terminal's last line shows
};

}  // namespace norvex
