/*
 * Measures and prints HTML pages by running a headless Chromium as a separate process. To measure,
 * a copy of the page gets a script that appends its findings as tab-separated lines in a pre
 * element; the browser dumps the resulting DOM, and the lines are parsed back into a ShownPage.
 * The order of the fields in the script and the indexes in the parser must change together. Each
 * run uses a temporary profile that lasts until the browser has ended.
 */
#include "tests/support/browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

// Runs once the pictures have loaded, and writes what it measured into the page, one line an element.
constexpr std::string_view kMeasuring = R"(<SCRIPT>
addEventListener('load', () => {
  const lines = [];
  for (const picture of document.querySelectorAll('img'))
    lines.push(['picture', picture.getAttribute('src'), picture.naturalWidth > 0 ? 1 : 0].join('\t'));
  for (const element of document.querySelectorAll('div > p, div > a > p')) {
    const text = element.innerText.replace(/\u00a0/g, ' ');
    if (text.trim() === '') continue;
    const range = document.createRange();
    range.selectNodeContents(element);
    const tops = new Set([...range.getClientRects()].map(rect => Math.round(rect.top)));
    const shown = range.getBoundingClientRect();
    const frame = element.getBoundingClientRect();
    const clips = getComputedStyle(element).overflow !== 'visible';
    const isCut = clips && (shown.right > frame.right + 0.5 || shown.bottom > frame.bottom + 0.5 ||
                            shown.left < frame.left - 0.5);
    lines.push(['text', text.replace(/\n/g, '\\n'), tops.size, isCut ? 1 : 0, shown.width,
                shown.left - frame.left, frame.right - shown.right,
                getComputedStyle(element).textDecorationLine].join('\t'));
  }
  const out = document.createElement('pre');
  out.id = 'measured';
  out.textContent = lines.join('\n');
  document.body.append(out);
});
</SCRIPT>
)";

// A browser of its own, with a new profile and nothing that would reach for the network.
std::vector<std::string> Browser(const TemporaryFolder& profile) {
  std::vector<std::string> command = {"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + profile.Path()};
  // The browser refuses to run as root inside its sandbox.
  if (geteuid() == 0) command.emplace_back("--no-sandbox");
  return command;
}

// Returns what the browser wrote to its standard output; a status other than 0 becomes an Error
// that carries its error output.
std::string Run(std::vector<std::string> command) {
  const Outcome outcome = RunProgram(command);
  if (outcome.status != 0) {
    throw Error("chromium failed with status {} (is it installed?): {}", outcome.status, outcome.err);
  }
  return outcome.out;
}

// Undoes the script's "\n" for line feeds and the escaping of the DOM dump. The ampersand comes
// last: "&amp;lt;" must become "&lt;", and replacing it first would turn it into "<".
std::string Unescaped(std::string_view text) {
  return ReplaceAll(
      ReplaceAll(ReplaceAll(ReplaceAll(std::string(text), "\\n", "\n"), "&lt;", "<"), "&gt;", ">"), "&amp;",
      "&");
}

}  // namespace

ShownPage ShowInBrowser(const std::string& page) {
  // Beside the page, so that it finds what the page finds.
  const std::string judged = page + ".measured.html";
  std::string html = ReadFile(page);
  // The search is case-sensitive: a page without "</BODY>" in capitals makes insert throw
  // std::out_of_range, before the copy is written.
  html.insert(html.rfind("</BODY>"), kMeasuring);
  WriteFile(judged, html);
  const TemporaryFolder profile;
  auto command = Browser(profile);
  command.insert(command.end(), {"--dump-dom", "file://" + judged});
  std::string dom;
  try {
    dom = Run(command);
  } catch (...) {
    // The copy lies in the page's own folder, so it is removed on failure as well as on success.
    EraseFile(judged);
    throw;
  }
  EraseFile(judged);

  // The injected script is part of the dump too, but it builds this element by calls and never
  // spells out the tag, so the search finds only the result.
  const size_t start = dom.find("<pre id=\"measured\">");
  if (start == std::string::npos) throw Error("the browser did not measure {}: {}", page, dom);
  const size_t end = dom.find("</pre>", start);
  ShownPage shown;
  // 19 is the length of the opening tag searched for above.
  const std::string measured = dom.substr(start + 19, end - start - 19);
  for (const std::string_view line : Split(measured, '\n')) {
    const auto fields = Split(line, '\t');
    if (fields.front() == "picture") {
      shown.pictures.push_back({Unescaped(fields.at(1)), fields.at(2) == "1"});
    } else if (fields.front() == "text") {
      // Fields 2 and 4 to 6 are numbers that JavaScript wrote as text. A line with too few fields
      // throws from at() instead of giving a wrong measurement.
      const auto number = [&](size_t field) { return std::stod(std::string(fields.at(field))); };
      shown.texts.push_back({.text = Unescaped(fields.at(1)),
                             .lines = static_cast<int>(number(2)),
                             .isCut = fields.at(3) == "1",
                             .width = number(4),
                             .leftGap = number(5),
                             .rightGap = number(6),
                             .decoration = std::string(fields.at(7))});
    }
  }
  return shown;
}

// Prints the page itself, not a measured copy; as above, the page's path must be absolute.
void PrintFromBrowser(const std::string& page, const std::string& pdf) {
  const TemporaryFolder profile;
  auto command = Browser(profile);
  command.insert(command.end(), {"--print-to-pdf=" + pdf, "file://" + page});
  Run(command);
}

}  // namespace norvex::test
