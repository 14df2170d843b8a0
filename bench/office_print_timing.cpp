// office_print_timing REPORT FOLDER: saves the report in each office format with printing as the output
// action, and prints for each the format's name and the least seconds from the start of the run to the
// finished print job. The last job of each format stays in FOLDER as NAME.pdf.
#include <chrono>
#include <cstdio>
#include <limits>

#include "platform/desktop/terminal_desktop.h"
#include "platform/files/file.h"
#include "shared/classes/norvex/norvex.h"
#include "shared/classes/norvex/word/word_file.h"

namespace norvex {
namespace {

constexpr int kRuns = 3;

struct Format {
  const char* name;
  const char* className;
  int fileType = 0;
  int saveAs = 0;
  bool plain = false;
  bool fullPlain = false;
};

constexpr Format kFormats[] = {
    {"word", "WordFile", cnWORD},
    {"rtf", "WordFile", cnRTF, cnRTF},
    {"word-html", "WordFile", cnWORD, cnHTML},
    {"excel", "ExcelFile"},
    {"excel-plain", "ExcelFile", 0, 0, true},
    {"excel-full", "ExcelFile", 0, 0, false, true},
};

// Keeps the job that a printer would receive.
struct PaperlessDesktop : TerminalDesktop {
  using TerminalDesktop::TerminalDesktop;
  void Print(const PrintJob& job) override { CopyFile(job.file, keep); }
  std::string keep;
};

double SecondsToPrint(Norvex& library, const Format& format, const char* report, const std::string& folder) {
  const auto writer = library.CreateWriter(format.className, format.fileType);
  if (format.saveAs != 0) static_cast<WordFile&>(*writer).nSaveAsFileType = format.saveAs;
  writer->cSaveFolder = folder;
  writer->lPlainExcel = format.plain;
  writer->lPlainExcelFull = format.fullPlain;
  writer->nOutPutType = cnOUTPUT_PRINT;
  const auto start = std::chrono::steady_clock::now();
  if (writer->InitDataEnvironment(report) != cnOK || writer->Save(report) != cnOK) {
    LogOutcome(library.GetHost().desktop, writer->GetDiagnostics(), cnERR_CREATING_FILE);
    return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Run(const char* report, const std::string& folder) {
  PaperlessDesktop desktop("office_print_timing");
  Norvex library(desktop);
  for (const Format& format : kFormats) {
    desktop.keep = folder + "/" + format.name + ".pdf";
    double least = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
      const double seconds = SecondsToPrint(library, format, report, folder);
      if (seconds < 0) return kExitFailed;
      least = std::min(least, seconds);
    }
    std::printf("%s %f\n", format.name, least);
  }
  return kExitClean;
}

}  // namespace
}  // namespace norvex

int main(int argc, char** argv) {
  return argc == 3 ? norvex::Run(argv[1], argv[2]) : norvex::kExitFailed;
}
