#include "shared/classes/norvex/engine/missing_pictures.h"

#include <fmt/format.h>

namespace norvex {

const std::string& MissingPictures::WarningFor(const MissingPicture& picture) {
  const bool isFixed = picture.source.empty();
  auto [known, isNew] = warnings_.try_emplace(isFixed ? picture.path : picture.source);
  if (isNew) {
    known->second = isFixed ? fmt::format("picture file {} does not exist", picture.path)
                            : fmt::format("{}: file {} does not exist", picture.source, picture.path);
  }
  return known->second;
}

}  // namespace norvex
