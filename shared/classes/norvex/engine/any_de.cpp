/*
 * Runs a report's data environment as a generated program and puts the run time back afterwards.
 * The constructor notes the caller's session, work area, code page and folder. InitDE writes the
 * program to a temporary file, runs it and keeps the object it hands back. The destructor releases
 * that object, or closes the tables of a program that left none, and then restores what was noted.
 */
#include "shared/classes/norvex/engine/any_de.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/language/object.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "shared/classes/norvex/engine/diagnostics.h"

namespace norvex {
namespace {

std::vector<int> OpenAreaNumbers(const DataSession& session) {
  std::vector<int> numbers;
  for (const WorkArea* area : session.OpenAreas()) numbers.push_back(area->Number());
  return numbers;
}

}  // namespace

// The exchange saves the caller's code page and puts the report's in force at once, before
// InitDE() runs.
AnyDE::AnyDE(Runtime& runtime, Diagnostics& diagnostics, const ReportDefinition& definition,
             std::string_view reportFile)
    : runtime_(runtime),
      diagnostics_(diagnostics),
      program_(definition, reportFile, runtime),
      nDataSessionDefaultID(runtime.Session().Id()),
      callersArea_(runtime.Session().SelectedNumber()),
      callersCodePage_(std::exchange(runtime.codePage, definition.codePage)),
      callersFolder_(CurrentFolder()) {}

AnyDE::~AnyDE() {
  // Each step gets its own handler: an Error becomes a warning, the later steps still run, and the
  // Error does not leave the destructor.
  const auto attempt = [&](auto step) {
    try {
      step();
    } catch (const Error& error) {
      diagnostics_.Warn(fmt::format("data environment: {}", program_.AsWritten(error.what())));
    }
  };
  // This comes before the private session ends, because the object and its tables may live in that
  // session.
  attempt([&] { oDE ? ReleaseObject() : CloseAbandonedTables(); });
  attempt([&] {
    if (nDataSessionPrivateID) runtime_.EndSession(*nDataSessionPrivateID);
    runtime_.SwitchSession(nDataSessionDefaultID);
    runtime_.Session().Select(callersArea_);
  });
  attempt([&] {
    if (CurrentFolder() != callersFolder_) SetCurrentFolder(callersFolder_);
  });
  runtime_.codePage = callersCodePage_;
}

void AnyDE::InitDE() {
  if (program_.HasPrivateSession()) {
    nDataSessionPrivateID = runtime_.CreateSession();
    runtime_.SwitchSession(*nDataSessionPrivateID);
  }
  const std::vector<int> before = OpenAreaNumbers(runtime_.Session());
  // This also runs when the program throws, which is when the destructor needs the list. With area
  // 1 open before and 1, 2, 3 after, it keeps 2 and 3.
  const Finally noteTables([&] {
    openedAreas_ = OpenAreaNumbers(runtime_.Session());
    std::erase_if(openedAreas_, [&](int area) { return std::ranges::find(before, area) != before.end(); });
  });

  const TemporaryFolder folder;
  const std::string cDEDefinitionFile = folder / (UniqueName() + ".prg");
  const SourceMap map = DumpDE(cDEDefinitionFile);
  // The program hands back its object through this argument. Anything but an object leaves oDE
  // null.
  Value toHook;
  try {
    runtime_.CallProcedure(cDEDefinitionFile, "CreateDE", {&toHook, 1}, &map);
  } catch (const Error& error) {
    // The message goes in as an argument, since braces within it would otherwise be read as format
    // fields.
    throw Error("{}", program_.AsWritten(error.what()));
  }
  if (toHook.Is(Value::Type::kObject)) oDE = toHook.AsObject();
  if (nDataSessionPrivateID) runtime_.SwitchSession(*nDataSessionPrivateID);
}

SourceMap AnyDE::DumpDE(const std::string& cDEDefinitionFile) const {
  Listing listing = program_.Text(cDEDefinitionFile);
  WriteFile(cDEDefinitionFile, listing.text);
  return std::move(listing.map);
}

void AnyDE::ReleaseObject() {
  runtime_.SwitchSession(nDataSessionPrivateID.value_or(nDataSessionDefaultID));
  if (oDE->GetProperty("AutoCloseTables").IsTrue()) oDE->CallMethod(runtime_, "CloseTables");
  oDE->Destroy(runtime_);
}

// A program that failed half way has left no object to close them.
void AnyDE::CloseAbandonedTables() {
  runtime_.SwitchSession(nDataSessionPrivateID.value_or(nDataSessionDefaultID));
  for (const int area : openedAreas_) runtime_.Session().Close(area);
}

}  // namespace norvex
