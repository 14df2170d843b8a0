#pragma once

#include "tests/support/environment.h"

namespace norvex::test {

// Directs this process, and those it starts, to the print system at a socket until the scope is left. Where
// nothing listens there is no printer.
class ScopedPrintSystem {
 public:
  explicit ScopedPrintSystem(const std::string& socket);
  ~ScopedPrintSystem();

 private:
  std::string old_;
  ScopedVariable address_;
};

// A private cupsd that serves this process, and those it starts, while the object lives. Its default printer
// has A4 paper with margins of 18 (left, right), 27 (top) and 36 (bottom) points, and keeps every job
// waiting.
class PrintServer {
 public:
  PrintServer();

  // The files of the jobs received so far, oldest first.
  std::vector<std::string> JobFiles() const;
  // Whether the options or the title of the job, counted from 1, hold this text.
  bool JobMentions(int job, const std::string& text) const;

 private:
  TemporaryFolder folder_;
  ScopedPrintSystem system_;
  // These would name the user's own default printer.
  ScopedVariable home_;
  ScopedVariable destination_{"LPDEST", std::nullopt};
  ScopedVariable printer_{"PRINTER", std::nullopt};
  Server server_;
};

}  // namespace norvex::test
