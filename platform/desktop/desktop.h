#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/mail/mail_item.h"
#include "platform/printing/printer.h"

namespace norvex {

enum class ShellVerb { kOpen, kPrint };

// All that Norvex asks of the user's surroundings. What fails throws an Error.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // A message box with the stop icon and the title "Error".
  virtual void ShowError(std::string_view text) = 0;
  // One line on standard error, after the program's name. It never waits for the user.
  virtual void Log(std::string_view line) = 0;
  // The transient status text, which replaces the one before; an empty text takes it away.
  virtual void ShowStatus(std::string_view text) = 0;
  // The table picker. Nothing when the user cancels.
  virtual std::optional<std::string> PickTable() = 0;

  // Opens a file or link in its program, or prints a file on the default printer.
  virtual void ShellExecute(ShellVerb verb, std::string_view target) = 0;

  // Nothing when there is no default printer.
  virtual std::optional<PrinterMetrics> DefaultPrinter() = 0;
  virtual void Print(const PrintJob& job) = 0;

  virtual void SendMail(const MailItem& mail) = 0;
  // Opens the mail as a draft for the user to edit and send.
  virtual void DisplayMail(const MailItem& mail) = 0;
};

}  // namespace norvex
