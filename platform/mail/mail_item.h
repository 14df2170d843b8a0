#pragma once

#include <string>
#include <vector>

namespace norvex {

struct MailItem {
  std::string to;  // addresses, separated by semicolons or commas
  std::string cc;
  std::string subject;
  std::string htmlBody;
  std::vector<std::string> attachments;  // paths
};

// Hands the mail to the system's `sendmail`, which supplies the sender. Throws when it is not accepted.
void SendThroughSendmail(const MailItem& mail);

// The content of an .eml file that mail programs open for editing.
std::string ComposeDraft(const MailItem& mail);

}  // namespace norvex
