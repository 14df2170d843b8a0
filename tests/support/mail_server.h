#pragma once

#include "tests/support/environment.h"

namespace norvex::test {

// An SMTP server on loopback, and a `sendmail` on PATH that delivers to it through msmtp.
class MailServer {
 public:
  MailServer();

  // A decoded piece of the last mail: "recipients", "headers", "body" or "attachments/NAME".
  std::string Received(const std::string& piece) const { return ReadFile(folder_ / piece); }

 private:
  TemporaryFolder folder_;
  Server server_;
  ScopedProgram sendmail_;
};

}  // namespace norvex::test
