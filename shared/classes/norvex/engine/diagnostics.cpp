#include "shared/classes/norvex/engine/diagnostics.h"

#include <algorithm>

#include "platform/desktop/desktop.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// A message may quote the data, and then every record has its own.
constexpr size_t kMostWarnings = 200;

std::string Occurrence(const Diagnostics::Warning& warning) {
  if (warning.firstRecord == 0) return warning.count == 1 ? "" : fmt::format(" ({} times)", warning.count);
  if (warning.count == 1) return fmt::format(" (at record {})", warning.firstRecord);
  return fmt::format(" ({} times, first at record {})", warning.count, warning.firstRecord);
}

void LogLine(Desktop& desktop, std::string_view severity, std::string_view subject, std::string_view text) {
  std::string line = fmt::format("{}: {}{}{}", severity, subject, subject.empty() ? "" : ": ", text);
  std::replace_if(
      line.begin(), line.end(), [](unsigned char c) { return c < ' '; }, ' ');
  desktop.Log(line);
}

}  // namespace

void Diagnostics::Warn(std::string message, int64_t record) {
  const auto find = [&] {
    return std::find_if(warnings_.begin(), warnings_.end(),
                        [&](const auto& w) { return w.message == message; });
  };
  auto known = find();
  if (known == warnings_.end() && warnings_.size() >= kMostWarnings) {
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
    LogLine(desktop, "warning", diagnostics.subject, warning.message + Occurrence(warning));
  }
  if (result == cnOK) return diagnostics.Warnings().empty() ? kExitClean : kExitWithWarnings;
  const std::string& reason = diagnostics.Failure();
  LogLine(desktop, "error", diagnostics.subject,
          fmt::format("{}{}{} (code {})", Describe(result), reason.empty() ? "" : ": ", reason,
                      static_cast<int>(result)));
  return kExitFailed;
}

}  // namespace norvex
