#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/face.h"

namespace norvex {

// The faces of this host that a document can embed. Fontconfig only lists them, and never chooses. Reading
// its configuration takes longer than converting a short report, so that waits until a question needs it.
class HostFonts {
 public:
  HostFonts();
  HostFonts(const HostFonts&) = delete;
  HostFonts& operator=(const HostFonts&) = delete;
  virtual ~HostFonts();

  bool HasFamilyBeginningWith(std::string_view prefix);

  // These answer with the face nearest to the style, or with null. A face lives as long as this object. A
  // test takes a family away by overriding the first.
  virtual const Face* FindFamily(std::string_view family, FontStyle style);
  const Face* FindWithCharacter(char32_t character, FontStyle style);

 private:
  struct Catalogue;

  const Catalogue& Listed();
  const Face* Open(const FaceFile& file);

  std::unique_ptr<Catalogue> catalogue_;
  std::map<std::pair<std::string, int>, Face> faces_;
};

}  // namespace norvex
