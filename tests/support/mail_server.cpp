/*
 * Starts the server script and puts a sendmail on PATH that hands mail to it.
 */
#include "tests/support/mail_server.h"

#include "platform/files/paths.h"

namespace norvex::test {

MailServer::MailServer()
    : server_({"/usr/bin/python3", NORVEX_SOURCE_DIR "tests/support/smtp_server.py", folder_.Path()}),
      sendmail_("sendmail", "exec msmtp --host=127.0.0.1 --port=$(cat '" + folder_ / "port" +
                                "') --from=reports@example.org \"$@\"") {
  // The sendmail script reads this file for its port, so no mail can go out earlier.
  WaitUntil("the SMTP server", [&] { return FindFile(folder_ / "port").has_value(); });
}

}  // namespace norvex::test
