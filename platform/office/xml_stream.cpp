/*
 * Writes markup straight into a buffer that is handed to the sink once it has reached a set size.
 * A start tag is left open after Open() so that Set() can add attributes; the next child, text,
 * raw markup or Close() ends it. Room() gives a pointer into the buffer and Written() records how
 * far it was filled, so a pointer must not be kept across another call of Room(), which may move
 * the buffer.
 */
#include "platform/office/xml_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/text/markup.h"

namespace norvex::office {
namespace {

// A threshold and not a limit: the buffer is checked only after Close(), Text() and Raw(), and
// grows past this size when needed.
constexpr size_t kPieceSize = 64 * 1024;
constexpr size_t kFirstRoom = 4 * 1024;  // a package has many small members
constexpr size_t kLongestNumber = 32;    // of an int64_t or a double in its shortest form

char* Copy(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

char* CopyNumber(char* out, auto number) {
  // The caller must have made room for kLongestNumber characters, as the error code is not looked
  // at.
  return std::to_chars(out, out + kLongestNumber, number).ptr;
}

}  // namespace

XmlStream& XmlStream::Open(std::string_view name) {
  // Two more than the name, for the > of a parent's open start tag and the < of this one.
  char* out = Room(name.size() + 2);
  if (std::exchange(inStartTag_, true)) *out++ = '>';
  *out++ = '<';
  Written(Copy(out, name));
  open_.push_back(name);
  return *this;
}

XmlStream& XmlStream::Close(int count) {
  for (; count > 0; --count) {
    const std::string_view name = open_.back();
    char* out = Room(name.size() + 3);
    // An element whose start tag is still open has no content and is closed as "/>". The flag is
    // then false, so the parent, closed next, gets a full end tag.
    if (std::exchange(inStartTag_, false)) {
      *out++ = '/';
    } else {
      *out++ = '<';
      *out++ = '/';
      out = Copy(out, name);
    }
    *out++ = '>';
    Written(out);
    open_.pop_back();
  }
  return HandOnWhenFull();
}

XmlStream& XmlStream::Set(std::string_view name, std::string_view value) {
  // Written() has to come before PutEscaped(), which asks for room of its own and starts at size_.
  Written(StartAttribute(name, 0));
  PutEscaped(value, "\"");
  return *this;
}

XmlStream& XmlStream::Set(std::string_view name, double value) {
  // Infinity and NaN are written as 0. The extra character of room is for the closing quote.
  char* out = CopyNumber(StartAttribute(name, kLongestNumber + 1), std::isfinite(value) ? value : 0);
  *out++ = '"';
  Written(out);
  return *this;
}

XmlStream& XmlStream::SetInteger(std::string_view name, int64_t value) {
  char* out = CopyNumber(StartAttribute(name, kLongestNumber + 1), value);
  *out++ = '"';
  Written(out);
  return *this;
}

XmlStream& XmlStream::Text(std::string_view text) {
  EndStartTag();
  PutEscaped(text, "");
  return HandOnWhenFull();
}

XmlStream& XmlStream::Raw(std::string_view markup) {
  char* out = Room(markup.size() + 1);
  if (std::exchange(inStartTag_, false)) *out++ = '>';
  Written(Copy(out, markup));
  return HandOnWhenFull();
}

void XmlStream::Finish() {
  Close(static_cast<int>(open_.size()));
  // Runs even when nothing is buffered, so the sink may get an empty piece.
  sink_({buffer_.data(), size_});
  size_ = 0;
}

XmlStream& XmlStream::HandOnWhenFull() {
  if (size_ >= kPieceSize) {
    sink_({buffer_.data(), size_});
    size_ = 0;
  }
  return *this;
}

char* XmlStream::StartAttribute(std::string_view name, size_t valueSize) {
  char* out = Room(name.size() + 3 + valueSize);
  *out++ = ' ';
  out = Copy(out, name);
  *out++ = '=';
  *out++ = '"';
  return out;
}

void XmlStream::PutEscaped(std::string_view text, std::string_view after) {
  // Most text needs no escape.
  if (!IsPlainXml(text)) {
    escaped_.clear();
    AppendXmlEscaped(escaped_, text);
    text = escaped_;
  }
  Written(Copy(Copy(Room(text.size() + after.size()), text), after));
}

void XmlStream::EndStartTag() {
  if (std::exchange(inStartTag_, false)) Written(Copy(Room(1), ">"));
}

// The room doubles, so that a small member's stream makes little room, which is filled as it is made.
void XmlStream::Grow(size_t count) {
  // Doubling alone may not be enough for one long text, so the room is at least what is asked for
  // now.
  buffer_.resize(std::max({2 * buffer_.size(), size_ + count, kFirstRoom}));
}

}  // namespace norvex::office
