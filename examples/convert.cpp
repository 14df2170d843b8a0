// Converts a report with the library: create a writer by class name, set its options, and save.
#include <algorithm>
#include <iostream>

#include "platform/desktop/terminal_desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/norvex/word/word_file.h"

namespace {

struct Format {
  std::string_view name;
  std::string_view className;
  // Passed to CreateWriter; the WordFile rows use it to tell their kinds apart.
  int fileType = 0;
  int saveAs = 0;  // what a Word document is saved as, when not as itself
};

// The three Excel rows differ only in their names, which main compares to set the plain options.
// Renaming one here without changing main would silently drop its option.
constexpr Format kFormats[] = {
    {"pdf", "PDFFile"},
    {"html", "HTMLFile"},
    {"xml", "XMLFile"},
    {"word", "WordFile", norvex::cnWORD},
    {"rtf", "WordFile", norvex::cnRTF},
    {"word-html", "WordFile", norvex::cnWORD, norvex::cnHTML},
    {"excel", "ExcelFile"},
    {"excel-plain", "ExcelFile"},
    {"excel-full", "ExcelFile"},
};

constexpr auto kUsage = R"(Usage: example-convert FORMAT REPORT FOLDER

Writes a report in one format.

  FORMAT  pdf, html, xml, word, rtf, word-html, excel, excel-plain or excel-full
  REPORT  the report definition; its extension may be left out
  FOLDER  where the file goes, under the report's name

Exit status: 0 written, 3 written with warnings, 2 failed.
)";

}  // namespace

int main(int argc, char** argv) {
  norvex::EraseUnfinishedFilesOnSignals();
  const bool wantsHelp = argc == 2 && std::string_view(argv[1]) == "--help";
  // An unknown format leaves this at the end of the table, so the check below has to come before
  // any use of the row.
  const auto* format = std::ranges::find(kFormats, argc == 4 ? argv[1] : "", &Format::name);
  if (wantsHelp || format == std::end(kFormats)) {
    (wantsHelp ? std::cout : std::cerr) << kUsage;
    return wantsHelp ? norvex::kExitClean : norvex::kExitFailed;
  }

  norvex::TerminalDesktop desktop("example-convert");
  norvex::Norvex library(desktop);
  const auto writer = library.CreateWriter(format->className, format->fileType);
  // The cast is unchecked. It holds because the only row with a saveAs names WordFile; a row that
  // gave one to another class would make this undefined behaviour.
  if (format->saveAs != 0) static_cast<norvex::WordFile&>(*writer).nSaveAsFileType = format->saveAs;
  writer->cSaveFolder = argv[3];
  writer->lIncludeFont = true;
  writer->lPlainExcel = format->name == "excel-plain";
  writer->lPlainExcelFull = format->name == "excel-full";

  norvex::ResultCode result = writer->InitDataEnvironment(argv[2]);
  // Save runs only after the data environment is set up. When that step fails, its code is kept
  // and becomes the outcome that is logged, and the writer is released either way.
  if (result == norvex::cnOK) result = writer->Save(argv[2]);
  writer->Release();
  return LogOutcome(desktop, writer->GetDiagnostics(), result);
}
