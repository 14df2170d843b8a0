/*
 * Packs the contents of several files into one fuzzer input and unpacks such an input into a
 * folder. Both directions share one layout, a four-byte length with the lowest byte first and then
 * the content, so they must change together.
 */
#include "fuzz/fuzz_files.h"

#include <algorithm>

#include "platform/text/error.h"

namespace norvex::fuzz {

std::string PackFiles(const std::vector<std::string>& contents) {
  std::string packed;
  for (const std::string& content : contents) {
    // A size of 300 becomes the bytes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) packed += static_cast<char>(content.size() >> shift & 0xFF);
    packed += content;
  }
  return packed;
}

void InputFolder::Write(std::string_view input) {
  for (const std::string& name : names_) {
    EraseFile(folder_ / name);
    // Goes on instead of stopping, so that files left by an earlier input are erased for the
    // remaining names too.
    if (input.size() < 4) continue;
    size_t length = 0;
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<uint8_t>(input[i]);
    input.remove_prefix(4);
    // A damaged length may exceed what is left; the content then ends with the input.
    const std::string_view content = input.substr(0, std::min(length, input.size()));
    input.remove_prefix(content.size());
    if (!content.empty()) WriteFile(folder_ / name, content);
  }
}

// Exceptions of other types pass through to the caller.
void ExpectOnlyErrors(const std::function<void()>& attempt) {
  try {
    attempt();
  } catch (const Error&) {
  }
}

}  // namespace norvex::fuzz
