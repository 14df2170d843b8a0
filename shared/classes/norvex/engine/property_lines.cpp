/*
 * Cuts a memo into property lines and takes the value out of such a line. The lines are views, so
 * the memo's text has to outlive them.
 */
#include "shared/classes/norvex/engine/property_lines.h"

#include "platform/language/format.h"
#include "platform/language/runtime.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {

std::vector<std::string_view> PropertyLines(std::string_view memo) {
  constexpr size_t kLongestLine = 500;
  std::vector<std::string_view> lines;
  for (std::string_view rest : SplitLines(memo)) {
    while (!rest.empty()) {
      std::string_view line = Characters(rest, 0, kLongestLine);
      // The search may find a blank right after the 500th character, which then ends the line as
      // its 501st. Without a blank the line is cut at 500.
      const size_t blank = line.size() < rest.size() ? rest.rfind(' ', line.size()) : std::string_view::npos;
      if (blank != std::string_view::npos) line = rest.substr(0, blank + 1);
      lines.push_back(line);
      rest.remove_prefix(line.size());
    }
  }
  return lines;
}

std::string ExtractValue(std::string_view line, Runtime& runtime) {
  // Without an equals sign find() gives npos, and adding 1 wraps to 0, so the whole line is the
  // value.
  const std::string_view value = Trim(line.substr(line.find('=') + 1));
  // A missing closing quote takes everything after the opening one.
  if (value.starts_with('"')) return std::string(value.substr(1, value.find('"', 1) - 1));
  if (line.find('"') == std::string_view::npos) return std::string(value);
  try {
    return Transform(runtime.Evaluate(value), "", runtime.GetSettings());
  } catch (const Error&) {
    // No table is open yet. A link that names a field is evaluated again when its object prints.
    return std::string(value);
  }
}

}  // namespace norvex
