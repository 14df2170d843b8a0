/*
 * Turns the command line into one PDF conversion. main passes on the arguments without the
 * program's name; Run checks their number, builds a terminal desktop with the library on top of
 * it, and leaves the work to ConvertReport. The output name and the font choice reach the writer
 * through a callback, which runs once the writer exists and before the report is read.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/desktop/terminal_desktop.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/conversion.h"
#include "shared/classes/norvex/norvex.h"

namespace norvex {
namespace {

constexpr auto kUsage = R"(Usage: pdfbatch REPORT OUTPUT [true|false]

Writes a report as a PDF file.

  REPORT      the report definition, with its extension
  OUTPUT      names the PDF, whatever its own extension; without a folder it goes beside the report
  true|false  whether fonts are embedded (also .T. and .F.); false when left out

When the report opens no table, the path of one is read from standard input.
The environment variable p_path lists further folders in which tables are looked for.

Exit status: 0 written, 3 written with warnings, 2 failed.
)";

int Run(std::vector<std::string_view> arguments) {
  const bool wantsHelp = !arguments.empty() && arguments[0] == "--help";
  if (wantsHelp || arguments.empty() || arguments.size() > 3) {
    std::fputs(kUsage, wantsHelp ? stdout : stderr);
    return wantsHelp ? kExitClean : kExitFailed;
  }
  // Missing arguments become empty views, so the fixed indexes below are valid for one argument as
  // for three. An absent third one matches neither spelling of true.
  arguments.resize(3);
  const std::string_view output = arguments[1];
  const std::string_view embedFonts = arguments[2];

  TerminalDesktop desktop("pdfbatch");
  Norvex library(desktop);
  return ConvertReport(library.GetHost(), arguments[0], cnPDF, [&](AnyFile& writer) {
    writer.cExportFileName = StemOf(output);
    writer.cSaveFolder = WithSeparator(FolderOf(output));
    writer.lIncludeFont = EqualsIgnoringCase(embedFonts, "true") || EqualsIgnoringCase(embedFonts, ".T.");
  });
}

}  // namespace
}  // namespace norvex

int main(int argc, char** argv) {
  norvex::EraseUnfinishedFilesOnSignals();
  return norvex::Run({argv + 1, argv + argc});
}
