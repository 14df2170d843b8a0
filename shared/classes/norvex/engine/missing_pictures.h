// Pictures whose files do not exist. They are left out, and a run says so once for each picture object.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace norvex {

struct MissingPicture {
  std::string source;  // how warnings name the picture's expression; empty for a fixed file
  std::string path;    // the file that it names
  int64_t record = 0;  // where it was missed; 0 for none
};

// The warning for each picture object, which names the first file that the object missed, so that its
// later misses, whatever file they name, count as the same warning.
class MissingPictures {
 public:
  const std::string& WarningFor(const MissingPicture& picture);

 private:
  std::map<std::string, std::string, std::less<>> warnings_;  // by the source, or the path of a fixed file
};

}  // namespace norvex
