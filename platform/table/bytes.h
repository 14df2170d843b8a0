// Integers as the table, memo and index files store them. The bytes must lie inside the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norvex {

// Starts at the last byte, the most significant one: the bytes 34 12 in hexadecimal give 0x1234.
// The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the others.
inline uint64_t LittleEndian(std::string_view bytes, size_t offset, size_t size) {
  uint64_t number = 0;
  for (size_t i = size; i-- > 0;) number = number << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return number;
}

inline uint64_t BigEndian(std::string_view bytes, size_t offset, size_t size) {
  uint64_t number = 0;
  for (size_t i = 0; i < size; ++i) number = number << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return number;
}

// Bytes of the number beyond the size are dropped: 0x12345 in two bytes becomes 45 23.
inline std::string LittleEndianBytes(uint64_t number, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i, number >>= 8) bytes[i] = static_cast<char>(number);
  return bytes;
}

inline std::string BigEndianBytes(uint64_t number, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = size; i-- > 0; number >>= 8) bytes[i] = static_cast<char>(number);
  return bytes;
}

// Without a zero byte, find gives npos and the whole text is kept.
inline std::string_view UpToZero(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

}  // namespace norvex
