#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/classes/norvex/engine/result_code.h"

namespace norvex {

class Desktop;

// What went wrong during one conversion. The engine only collects; showing is the caller's business.
class Diagnostics {
 public:
  struct Warning {
    std::string message;
    int64_t count = 0;
    int64_t firstRecord = 0;  // 0 when it concerns no record
  };

  // The run goes on. The same message is kept once, and counted.
  void Warn(std::string message, int64_t record = 0);
  // Why an operation is about to answer with a code other than 0. A later reason replaces an earlier one.
  void Fail(std::string reason) { failure_ = std::move(reason); }

  const std::vector<Warning>& Warnings() const { return warnings_; }
  const std::string& Failure() const { return failure_; }

  std::string subject;  // the report's file name, which begins every line
  // The text after the subject, as a line gives it.
  std::string About(std::string_view text) const;

 private:
  std::vector<Warning> warnings_;
  std::string failure_;
};

enum ExitStatus : int { kExitClean = 0, kExitFailed = 2, kExitWithWarnings = 3 };

// Logs one line for each warning, and one for a result other than 0.
ExitStatus LogOutcome(Desktop& desktop, const Diagnostics& diagnostics, ResultCode result);
// The line for a result other than 0, as LogOutcome() gives it after "error: ": the report, what the code
// means, the reason and the code.
std::string FailureText(const Diagnostics& diagnostics, ResultCode result);

}  // namespace norvex
