// Pictures whose files do not exist. They are left out, and a run names each file that a picture object
// missed, once.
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

// The warning for each file that each picture object missed, so that the misses of one file by one object
// count as the same warning.
class MissingPictures {
 public:
  const std::string& WarningFor(const MissingPicture& picture);

 private:
  using ByPath = std::map<std::string, std::string, std::less<>>;
  std::map<std::string, ByPath, std::less<>> warnings_;  // by the source, then by the path
};

}  // namespace norvex
