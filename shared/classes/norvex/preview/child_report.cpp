/*
 * Carries a report link from the record where it was laid out to a preview of the linked report.
 * EvaluateReportLink freezes the link and its parameters as text; RunChildReport later finds the
 * file, evaluates the parameters into private variables and runs a nested preview in a copy of the
 * parent's data session. Scope guards undo the parameters, then the session, then the parent's
 * variables, also when an error is thrown.
 */
#include "shared/classes/norvex/preview/child_report.h"

#include <algorithm>

#include "platform/desktop/desktop.h"
#include "platform/files/paths.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/preview/preview_file.h"

namespace norvex {
namespace {

// A name ends at the first blank of its directive, so it never holds this.
constexpr std::string_view kAfterName = "= ";

// Null for a value that has no literal.
std::string ParameterLiteral(const ReportExpression& expression, Evaluator& evaluator) {
  // This stands outside the try block: only a value without a literal becomes null with a warning,
  // while an error from the evaluation itself would reach the caller.
  const Value value = evaluator.Evaluate(expression);
  try {
    return Literal(value);
  } catch (const Error& error) {
    evaluator.Warn(expression, error.what());
    return Literal(Null{});
  }
}

void DefineParameters(Runtime& runtime, Runtime::PrivateScope& scope, std::string_view parameters) {
  for (const std::string_view line : SplitLines(parameters)) {
    // The line "nId= 42" defines nId as 42. The first match is the separator, so the value may
    // hold the same characters again. A line that starts with it has no name and is passed over.
    const size_t end = line.find(kAfterName);
    if (end > 0) scope.Define(line.substr(0, end), runtime.Evaluate(line.substr(end + kAfterName.size())));
  }
}

// Puts the page numbers and the report's variables back when the scope is left.
auto KeepVariables(Runtime& runtime, const ReportModel& model) {
  std::vector<std::pair<std::string, Value>> kept{{"_PAGENO", runtime.PageNumber()},
                                                  {"_PAGETOTAL", runtime.PageTotal()}};
  for (const AnyVariable& variable : model.aVariables) {
    if (const Value* value = runtime.FindVariable(variable.cName)) kept.emplace_back(variable.cName, *value);
  }
  // The caller must hold the result in a named variable, since a discarded one would put the
  // values back at once.
  return Finally([&runtime, kept = std::move(kept)] {
    for (const auto& [name, value] : kept) {
      Value* variable = runtime.FindVariable(name);
      (variable ? *variable : runtime.DeclarePublic(name)) = value;
    }
  });
}

// Runs `action` in a copy of the current data session, where it finds the same tables and may move or close
// them.
void InCopyOfSession(Runtime& runtime, const std::function<void()>& action) {
  const DataSession& original = runtime.Session();
  // Settings and database are read before the switch, because afterwards the same calls answer for
  // the copy.
  const Settings settings = runtime.GetSettings();
  const auto database = runtime.CurrentDatabase();
  const int copy = runtime.CreateSession();
  // Set up before the switch, so that a failure in any later step still ends the copy and returns
  // to the original session.
  const Finally leave([&] {
    runtime.EndSession(copy);
    runtime.SwitchSession(original.Id());
  });
  runtime.SwitchSession(copy);
  runtime.GetSettings() = settings;
  runtime.CurrentDatabase() = database;
  runtime.Session().Imitate(original);
  action();
}

void Preview(const PreviewFile& parent, const std::string& path,
             const std::function<void(PreviewFile&)>& beforeSave) {
  const Host& host = parent.GetHost();
  const std::unique_ptr<AnyFile> writer = host.writers.Create("PreviewFile", host);
  // The cast also gives null for a null writer, so one test covers both cases.
  auto* child = dynamic_cast<PreviewFile*>(writer.get());
  if (!child) throw Error("Could not instatiate Norvex object.");
  child->cExportFileName = StemOf(path);
  child->cSaveFolder = FolderOf(path);
  // Assigns the PreviewSettings part only; the child keeps the rest of its own state.
  static_cast<PreviewSettings&>(*child) = parent;

  ResultCode result = child->InitDataEnvironment(path);
  // The child's session holds the parent's tables too, so only its own data environment says whether it runs.
  if (result == cnOK && !child->HasDataEnvironment()) result = cnDE_INIT_RETURN_FALSE;
  // A missing table does not stop the preview: it goes on after the picking, and only a failed
  // data environment keeps it from running.
  if (result == cnNO_OPEN_TABLE) OpenPickedTable(host);
  if (result != cnDE_INIT_RETURN_FALSE) {
    beforeSave(*child);
    result = child->Save(path);
  }
  LogOutcome(host.desktop, child->GetDiagnostics(), result);
}

}  // namespace

std::shared_ptr<const ChildReportLink> EvaluateReportLink(const AnyObject& object, Evaluator& evaluator) {
  if (object.cReportLink.Empty()) return nullptr;
  ChildReportLink link{.mReportLink = evaluator.Text(object.cReportLink)};
  // An expression may be present and still give an empty text on this record, which counts as no
  // link too.
  if (link.mReportLink.empty()) return nullptr;
  for (const auto& [name, value] : object.aReportLinkParameters) {
    link.mParameters += fmt::format("{}{}{}\r", name, kAfterName, ParameterLiteral(value, evaluator));
  }
  return std::make_shared<ChildReportLink>(std::move(link));
}

std::string ChildReportPath(std::string_view parentFolder, std::string_view link) {
  constexpr std::string_view kUp = "../";
  const std::string path = HostPath(Trim(link));
  std::string_view below = path;
  int levels = 0;
  for (; below.starts_with(kUp); below.remove_prefix(kUp.size())) ++levels;
  // A link that climbs beyond the root stays in the parent's folder.
  const bool climbsTooFar = levels >= std::ranges::count(HostPath(parentFolder), '/');
  return ForceExtension(ResolvePath(parentFolder, climbsTooFar ? below : path), "FRX");
}

void RunChildReport(const PreviewFile& parent, const ChildReportLink& link,
                    const std::function<void(PreviewFile& child)>& beforeSave) {
  Runtime& runtime = parent.GetHost().runtime;
  try {
    const std::string path = ChildReportPath(parent.ReportPath(), link.mReportLink);
    const std::optional<std::string> file = FindFile(path);
    if (!file && FindFolder(path)) throw Error("{} is a folder.", path);
    if (!file) throw Error("File {} does not exist.", path);

    const auto variables = KeepVariables(runtime, parent.Model());
    InCopyOfSession(runtime, [&] {
      // Made inside the copied session, so the parameters are evaluated there, and they last until
      // the child's preview has returned.
      Runtime::PrivateScope parameters(runtime);
      DefineParameters(runtime, parameters, link.mParameters);
      Preview(parent, *file, beforeSave);
    });
  } catch (const Error& error) {
    parent.GetHost().desktop.ShowError(error.what());
  }
}

}  // namespace norvex
