/*
 * Words the warning for a missing picture on the first miss of a source and path, and hands back
 * the stored text afterwards. Map entries do not move, so the returned reference stays valid while
 * the object lives.
 */
#include "shared/classes/norvex/engine/missing_pictures.h"

#include <fmt/format.h>

namespace norvex {

const std::string& MissingPictures::WarningFor(const MissingPicture& picture) {
  auto [known, isNew] = warnings_[picture.source].try_emplace(picture.path);
  if (isNew) {
    known->second = picture.source.empty()
                        ? fmt::format("picture file {} does not exist", picture.path)
                        : fmt::format("{}: file {} does not exist", picture.source, picture.path);
  }
  return known->second;
}

}  // namespace norvex
