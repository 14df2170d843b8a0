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

}  // namespace norvex
