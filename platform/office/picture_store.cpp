/*
 * Keeps pictures under two indexes, by path and by content, so that a repeated one yields the same
 * Picture. Add() tries the path first, then reads the file and leaves the rest to AddContent(),
 * which turns formats other than JPEG and PNG into PNG.
 */
#include "platform/office/picture_store.h"

#include "platform/files/file.h"
#include "platform/text/error.h"

namespace norvex::office {

const Picture& PictureStore::Add(const std::string& path) {
  if (const auto known = byPath_.find(path); known != byPath_.end()) return *known->second;
  std::string bytes = ReadFile(path);
  try {
    const Picture& picture = AddContent(std::move(bytes));
    byPath_.emplace(path, &picture);
    return picture;
  } catch (const Error& error) {
    throw Error("{}: {}", path, error.what());
  }
}

const Picture& PictureStore::AddContent(std::string bytes) {
  if (const auto known = byContent_.find(bytes); known != byContent_.end()) return *known->second;
  auto info = InspectPicture(bytes);
  if (!info) throw Error("not a BMP, PNG, JPEG or GIF picture");
  // Decoding also keeps a damaged JPEG or PNG out of the document.
  const Bitmap bitmap = DecodePicture(bytes);
  const bool isJpeg = info->format == PictureFormat::kJpeg;
  if (!isJpeg && info->format != PictureFormat::kPng) {
    bytes = EncodePng(bitmap);
    info->format = PictureFormat::kPng;
    // The bytes have changed, so they are looked up again: two BMP files of the same image can
    // encode to the same PNG.
    if (const auto known = byContent_.find(bytes); known != byContent_.end()) return *known->second;
  }
  std::string name = fmt::format("image{}.{}", pictures_.size() + 1, isJpeg ? "jpeg" : "png");
  const Picture& picture = pictures_.emplace_back(Picture{std::move(name), std::move(bytes), *info});
  // The key is a view into the stored bytes. It stays valid because a deque does not move its
  // elements when one is added at the end.
  byContent_.emplace(picture.bytes, &picture);
  return picture;
}

}  // namespace norvex::office
