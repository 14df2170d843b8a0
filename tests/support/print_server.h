#pragma once

#include "tests/support/environment.h"

namespace norvex::test {

// A private cupsd that serves this process, and those it starts, while the object lives. Its default printer
// has A4 paper with margins of 18 (left, right), 27 (top) and 36 (bottom) points, and keeps every job
// waiting. libcups remembers its server, so a process can have one of these, made before anything asks for a
// printer.
class PrintServer {
 public:
  PrintServer();

  // The files of the jobs received so far, oldest first.
  std::vector<std::string> JobFiles() const;
  // Whether the options or the title of the job, counted from 1, hold this text.
  bool JobMentions(int job, const std::string& text) const;

 private:
  TemporaryFolder folder_;
  ScopedVariable address_;
  // These would name the user's own default printer.
  ScopedVariable home_;
  ScopedVariable destination_{"LPDEST", std::nullopt};
  ScopedVariable printer_{"PRINTER", std::nullopt};
  Server server_;
};

}  // namespace norvex::test
