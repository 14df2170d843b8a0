#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/pictures/picture_file.h"

namespace norvex::office {

// A picture as a document holds it: a JPEG or a PNG.
struct Picture {
  std::string fileName;  // "image1.png"
  std::string bytes;
  PictureInfo info;

  std::string_view MediaType() const {
    return info.format == PictureFormat::kJpeg ? "image/jpeg" : "image/png";
  }
};

// The pictures of one document. Each is kept once, however often and under whatever names it is added.
class PictureStore {
 public:
  PictureStore() = default;
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // Reads a file only the first time. Throws when it is missing or cannot be decoded.
  const Picture& Add(const std::string& path);

  const std::deque<Picture>& All() const { return pictures_; }

 private:
  const Picture& AddContent(std::string bytes);

  std::deque<Picture> pictures_;
  std::unordered_map<std::string, const Picture*> byPath_;
  std::unordered_map<std::string_view, const Picture*> byContent_;
};

}  // namespace norvex::office
