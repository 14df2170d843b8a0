/*
 * Runs a private cupsd from a temporary folder and points libcups and child processes at its
 * socket. The members of PrintServer depend on their order: folder and environment come first,
 * then Configure writes the files that the server starts with. The constructor returns once lpstat
 * names the printer, and the job queries read the spool folder directly.
 */
#include "tests/support/print_server.h"

#include <cups/cups.h>
#include <sys/stat.h>

#include "platform/files/paths.h"
#include "platform/files/process.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

// Names follow the placeholder directly, so the folder's path must end in a slash. FileDevice
// permits the printer's file: address.
constexpr auto kFiles = R"(ServerRoot {0}
RequestRoot {0}spool
CacheDir {0}state
StateDir {0}state
TempDir {0}state
AccessLog /dev/null
PageLog /dev/null
ErrorLog {0}errors
Printcap {0}printcap
FileDevice Yes
)";

constexpr auto kSettings = R"(Listen {}socket
Browsing No
DirtyCleanInterval 0
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
)";

// A stopped printer that accepts jobs leaves their files in the spool folder for JobFiles and
// JobMentions.
constexpr auto kPrinters = R"(<DefaultPrinter desk>
DeviceURI file:///dev/null
State Stopped
Accepting Yes
</DefaultPrinter>
)";

// An ImageableArea lists left, bottom, right and top: on A4, 842 - 815 leaves 27 points at the
// top.
constexpr auto kDescription = R"(*PPD-Adobe: "4.3"
*LanguageEncoding: ISOLatin1
*NickName: "Desk"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*PageSize Letter: ""
*CloseUI: *PageSize
*ImageableArea A4: "18 36 577 815"
*ImageableArea Letter: "18 36 594 765"
*PaperDimension A4: "595 842"
*PaperDimension Letter: "612 792"
)";

std::vector<std::string> Configure(const TemporaryFolder& folder) {
  for (const char* name : {"spool", "state", "ppd"}) mkdir((folder / name).c_str(), 0700);
  WriteFile(folder / "cups-files.conf", fmt::format(kFiles, folder.Path()));
  WriteFile(folder / "cupsd.conf", fmt::format(kSettings, folder.Path()));
  WriteFile(folder / "printers.conf", kPrinters);
  WriteFile(folder / "ppd/desk.ppd", kDescription);
  return {FindProgram("cupsd").value_or("cupsd"),
          "-f",
          "-c",
          folder / "cupsd.conf",
          "-s",
          folder / "cups-files.conf"};
}

}  // namespace

// libcups reads the variable only once.
ScopedPrintSystem::ScopedPrintSystem(const std::string& socket)
    : old_(cupsServer()), address_("CUPS_SERVER", socket) {
  cupsSetServer(socket.c_str());
}

ScopedPrintSystem::~ScopedPrintSystem() {
  cupsSetServer(old_.c_str());
}

PrintServer::PrintServer()
    : system_(folder_ / "socket"), home_("HOME", folder_.Path()), server_(Configure(folder_)) {
  WaitUntil("cupsd", [] { return RunProgram({"lpstat", "-d"}).out.find("desk") != std::string::npos; });
}

std::vector<std::string> PrintServer::JobFiles() const {
  std::vector<std::string> files;
  // Documents have names such as d00001-001, beside control files such as c00001.
  for (const auto& name : FilesIn(folder_ / "spool"))
    if (name.starts_with('d')) files.push_back(folder_ / "spool/" + name);
  return files;
}

bool PrintServer::JobMentions(int job, const std::string& text) const {
  const std::string control = folder_ / fmt::format("spool/c{:05}", job);
  WaitUntil("the job's control file", [&] { return FindFile(control).has_value(); });
  // The control file is binary, but holds its strings as plain bytes.
  return ReadFile(control).find(text) != std::string::npos;
}

}  // namespace norvex::test
