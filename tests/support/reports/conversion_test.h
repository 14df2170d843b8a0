#pragma once

#include "shared/classes/norvex/norvex.h"
#include "tests/support/reports/fake_desktop.h"
#include "tests/support/reports/report_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {

// A library on a fake desktop, and a report to build.
class ConversionTest : public testing::Test {
 protected:
  // The lines that a program would print for this outcome.
  std::vector<std::string> Logged(const AnyFile& writer, ResultCode result = cnOK) {
    FakeDesktop terminal;
    LogOutcome(terminal, writer.GetDiagnostics(), result);
    return terminal.log;
  }

  FakeDesktop desktop;
  Norvex library{desktop};
  ReportBuilder report;
};

}  // namespace norvex::test
