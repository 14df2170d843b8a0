/*
 * Collects the warnings and the failure reason of a run, then writes them to the desktop's log and
 * derives the exit status. Warn() merges equal messages, LogOutcome() lists the merged warnings
 * before any error line, and FailureText() words that error.
 */
#include "shared/classes/norvex/engine/diagnostics.h"

#include <algorithm>

#include "platform/desktop/desktop.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// A message may quote the data, and then every record has its own.
constexpr size_t kMostWarnings = 200;

// A count of 3 with first record 17 gives " (3 times, first at record 17)"; a single warning
// without a record gives nothing.
std::string Occurrence(const Diagnostics::Warning& warning) {
  if (warning.firstRecord == 0) return warning.count == 1 ? "" : fmt::format(" ({} times)", warning.count);
  if (warning.count == 1) return fmt::format(" (at record {})", warning.firstRecord);
  return fmt::format(" ({} times, first at record {})", warning.count, warning.firstRecord);
}

void LogLine(Desktop& desktop, std::string_view severity, std::string_view line) {
  std::string printable = fmt::format("{}: {}", severity, line);
  // Control characters, line breaks among them, become blanks so that a message stays on one line.
  // The parameter is unsigned because bytes of non-ASCII text would be negative in a signed char
  // and be blanked too.
  std::replace_if(
      printable.begin(), printable.end(), [](unsigned char c) { return c < ' '; }, ' ');
  desktop.Log(printable);
}

}  // namespace

std::string Diagnostics::About(std::string_view text) const {
  return subject.empty() ? std::string(text) : fmt::format("{}: {}", subject, text);
}

void Diagnostics::Warn(std::string message, int64_t record) {
  const auto find = [&] {
    return std::find_if(warnings_.begin(), warnings_.end(),
                        [&](const auto& w) { return w.message == message; });
  };
  auto known = find();
  if (known == warnings_.end() && warnings_.size() >= kMostWarnings) {
    // The lambda holds message by reference, so the second search looks for this replacement. The
    // list therefore ends at 201 entries, the last one counting everything that came too late.
    message = "further warnings are not listed";
    known = find();
  }
  if (known == warnings_.end()) {
    warnings_.push_back({std::move(message), 1, record});
  } else {
    ++known->count;
  }
}

ExitStatus LogOutcome(Desktop& desktop, const Diagnostics& diagnostics, ResultCode result) {
  for (const auto& warning : diagnostics.Warnings()) {
    LogLine(desktop, "warning", diagnostics.About(warning.message + Occurrence(warning)));
  }
  if (result == cnOK) return diagnostics.Warnings().empty() ? kExitClean : kExitWithWarnings;
  LogLine(desktop, "error", FailureText(diagnostics, result));
  return kExitFailed;
}

std::string FailureText(const Diagnostics& diagnostics, ResultCode result) {
  const std::string& reason = diagnostics.Failure();
  std::string what(Describe(result));
  // A report file that is there but cannot be read has its reason alone: the code would say it does not
  // exist.
  if (result == cnREP_FILE_NOT_FOUND && !reason.empty()) {
    what = reason;
  } else if (!reason.empty()) {
    what += ": " + reason;
  }
  return diagnostics.About(fmt::format("{} (code {})", what, static_cast<int>(result)));
}

}  // namespace norvex
