#include "shared/classes/norvex/conversion.h"

#include <cstdlib>

#include "platform/desktop/desktop.h"
#include "platform/files/paths.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

std::string HostSearchPath() {
  const char* path = std::getenv("p_path");
  return path ? path : "";
}

// What the user can do about a report that opens no table of its own.
constexpr std::string_view kHowToGiveATable =
    "Give the path of a table to report on when asked for one (on standard input when there is no window).";

std::string_view MessageBoxText(ResultCode code) {
  switch (code) {
    case cnDE_INIT_RETURN_FALSE: return "Init method of dataenvironment returned false.";
    case cnNO_OPEN_TABLE: return "No open table and no dataenvironment cursors in FRX file.";
    default: return {};
  }
}

ExitStatus Refuse(Desktop& desktop, std::string_view text) {
  desktop.ShowError(text);
  return kExitFailed;
}

ResultCode Run(AnyFile& writer, const std::string& report) {
  const ResultCode code = writer.InitDataEnvironment(report);
  // Saving a report that could not be read would only hide the reason behind another code.
  if (code != cnOK && code != cnNO_OPEN_TABLE) return code;
  if (code == cnNO_OPEN_TABLE) OpenPickedTable(writer.GetHost());
  return writer.Save(report);
}

ExitStatus TellOutcome(Desktop& desktop, const Diagnostics& diagnostics, ResultCode code) {
  const std::string_view text = MessageBoxText(code);
  if (text.empty()) return LogOutcome(desktop, diagnostics, code);
  const bool hasReason = !diagnostics.Failure().empty();
  // The message box's refusing Init is a guess, and untrue when the reason is known: the reason replaces it.
  if (code == cnDE_INIT_RETURN_FALSE && hasReason) {
    LogOutcome(desktop, diagnostics, cnOK);
    return Refuse(desktop, FailureText(diagnostics, code));
  }
  // Otherwise the message box says as much as the code; only a reason is worth a line of its own.
  LogOutcome(desktop, diagnostics, hasReason ? code : cnOK);
  if (code != cnNO_OPEN_TABLE) return Refuse(desktop, diagnostics.About(text));
  return Refuse(desktop, diagnostics.About(fmt::format("{} {}", text, kHowToGiveATable)));
}

void ReturnTo(const std::string& folder) {
  if (FindFolder(folder)) SetCurrentFolder(folder);
}

}  // namespace

ExitStatus ConvertReport(const Host& host, std::string_view reportPath, ExportFileType fileType,
                         const std::function<void(AnyFile& writer)>& configure) {
  const auto report = FindFile(reportPath);
  if (!report && FindFolder(reportPath))
    return Refuse(host.desktop, fmt::format("{} is a folder.", reportPath));
  if (!report) return Refuse(host.desktop, fmt::format("File {} does not exist.", reportPath));
  const std::string folder = CurrentFolder();
  host.runtime.searchPath = HostSearchPath();

  const auto writer = host.writers.Create(WriterClassName(fileType), host, fileType);
  if (!writer) return Refuse(host.desktop, "Could not instatiate Norvex object.");
  writer->nCodePage = 1252;
  configure(*writer);
  // The report's own code may change the current folder.
  if (!writer->cSaveFolder.empty()) writer->cSaveFolder = FullPath(writer->cSaveFolder);
  const ResultCode code = Run(*writer, FullPath(*report));
  writer->Release();

  host.runtime.searchPath = HostSearchPath();
  ReturnTo(folder);
  return TellOutcome(host.desktop, writer->GetDiagnostics(), code);
}

}  // namespace norvex
