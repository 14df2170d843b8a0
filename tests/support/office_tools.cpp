/*
 * Checks and unpacks office files by running command-line tools and reading their output.
 */
#include "tests/support/office_tools.h"

#include <algorithm>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/text/strings.h"
#include "tests/support/tools.h"

namespace norvex::test {

testing::AssertionResult IsValidOpenXml(const std::string& path) {
  return AreValidOpenXml({path});
}

testing::AssertionResult AreValidOpenXml(const std::vector<std::string>& paths) {
  // Each run of the validator takes about a second, most of it to start.
  std::string list;
  for (const std::string& path : paths) list += path + '\n';
  // xargs starts one validator per path, four at a time. Splitting only at line feeds keeps paths
  // with blanks whole.
  const Outcome outcome = RunProgram(
      {"xargs", "-d", "\n", "-n", "1", "-P", "4", NORVEX_SOURCE_DIR "node_modules/.bin/ooxml-validator"},
      list);
  if (outcome.status == 0) return testing::AssertionSuccess();
  // xargs ends with 127 when it cannot find the command.
  if (outcome.status == 127) return testing::AssertionFailure() << "run scripts/install-validator first";
  // The report of the first file that fails.
  const size_t failure = outcome.out.find(R"("ok": false)");
  // Steps back from the failed mark to the brace before it, so the excerpt starts with that file's
  // report.
  const size_t start = failure == std::string::npos ? 0 : outcome.out.rfind('{', failure);
  return testing::AssertionFailure() << outcome.err << outcome.out.substr(start, 4000);
}

std::string ConvertToPdf(const std::string& path) {
  // Two instances with one profile would hand their work to each other.
  const TemporaryFolder folder;
  OutputOf({"soffice", "-env:UserInstallation=file://" + folder / "profile", "--headless", "--convert-to",
            "pdf", "--outdir", folder.Path(), path});
  // Copied out before the folder is deleted: "a.docx" is converted to "a.pdf" there and ends up as
  // "a.docx.pdf".
  CopyFile(folder / ForceExtension(FileNameOf(path), "pdf"), path + ".pdf");
  return path + ".pdf";
}

std::vector<std::string> ZipMembers(const std::string& path) {
  const std::string listing = OutputOf({"unzip", "-Z1", path});
  std::vector<std::string> names;
  for (const auto name : SplitLines(listing)) names.emplace_back(name);
  std::ranges::sort(names);
  return names;
}

std::string ZipMember(const std::string& path, const std::string& name) {
  // unzip reads member names as patterns, so "[Content_Types].xml" is passed as
  // "\[Content_Types].xml" to match literally.
  return OutputOf({"unzip", "-p", path, ReplaceAll(name, "[", "\\[")});
}

}  // namespace norvex::test
