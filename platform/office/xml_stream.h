#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::office {

// Writes XML from start to end, escaping all text and attribute values, and hands it on in pieces:
//
//   xml.Open("row").Set("r", 1).Open("t").Text(text).Close(2);
//
// The name of an element must live until the element is closed.
class XmlStream {
 public:
  using Sink = std::function<void(std::string_view)>;

  explicit XmlStream(Sink sink) : sink_(std::move(sink)) {}

  XmlStream& Open(std::string_view name);
  // Closes the innermost `count` elements.
  XmlStream& Close(int count = 1);
  XmlStream& Empty(std::string_view name) { return Open(name).Close(); }

  // An attribute of the element just opened. A bool is written as 1 or 0, a double in its shortest form.
  XmlStream& Set(std::string_view name, std::string_view value);
  XmlStream& Set(std::string_view name, double value);
  XmlStream& Set(std::string_view name, std::integral auto value) {
    return SetInteger(name, static_cast<int64_t>(value));
  }

  XmlStream& Text(std::string_view text);
  // Markup that is fixed in the code, never data.
  XmlStream& Raw(std::string_view markup);

  // Closes the elements that are still open and hands on the rest.
  void Finish();

 private:
  XmlStream& SetInteger(std::string_view name, int64_t value);
  XmlStream& HandOnWhenFull();
  // Where an attribute's value goes, after its name.
  char* StartAttribute(std::string_view name, size_t valueSize);
  // The text escaped, then `after` as it is.
  void PutEscaped(std::string_view text, std::string_view after);
  void EndStartTag();
  // Room for `count` more characters, where the markup goes straight in; Written() then takes it up to `end`.
  char* Room(size_t count) {
    if (buffer_.size() - size_ < count) Grow(count);
    return buffer_.data() + size_;
  }
  void Grow(size_t count);
  void Written(const char* end) { size_ = static_cast<size_t>(end - buffer_.data()); }

  Sink sink_;
  std::string buffer_;  // the first size_ characters wait to be handed on, and the rest is room
  size_t size_ = 0;
  std::string escaped_;
  std::vector<std::string_view> open_;
  bool inStartTag_ = false;
};

}  // namespace norvex::office
