#include "platform/office/xml_stream.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "platform/text/markup.h"

namespace norvex::office {
namespace {

constexpr size_t kPieceSize = 64 * 1024;

void AppendNumber(std::string& out, auto number) {
  char digits[32];
  const char* end = std::to_chars(digits, std::end(digits), number).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace

XmlStream& XmlStream::Open(std::string_view name) {
  EndStartTag();
  buffer_ += '<';
  buffer_ += name;
  open_.push_back(name);
  inStartTag_ = true;
  return *this;
}

XmlStream& XmlStream::Close(int count) {
  for (; count > 0; --count) {
    if (inStartTag_) {
      buffer_ += '/';
    } else {
      buffer_.append("</").append(open_.back());
    }
    buffer_ += '>';
    inStartTag_ = false;
    open_.pop_back();
  }
  return HandOnWhenFull();
}

XmlStream& XmlStream::Set(std::string_view name, std::string_view value) {
  StartAttribute(name);
  AppendXmlEscaped(buffer_, value);
  buffer_ += '"';
  return *this;
}

XmlStream& XmlStream::Set(std::string_view name, double value) {
  StartAttribute(name);
  AppendNumber(buffer_, std::isfinite(value) ? value : 0);
  buffer_ += '"';
  return *this;
}

XmlStream& XmlStream::SetInteger(std::string_view name, int64_t value) {
  StartAttribute(name);
  AppendNumber(buffer_, value);
  buffer_ += '"';
  return *this;
}

XmlStream& XmlStream::Text(std::string_view text) {
  EndStartTag();
  AppendXmlEscaped(buffer_, text);
  return HandOnWhenFull();
}

XmlStream& XmlStream::Raw(std::string_view markup) {
  EndStartTag();
  buffer_ += markup;
  return HandOnWhenFull();
}

void XmlStream::Finish() {
  Close(static_cast<int>(open_.size()));
  sink_(buffer_);
  buffer_.clear();
}

XmlStream& XmlStream::HandOnWhenFull() {
  if (buffer_.size() >= kPieceSize) {
    sink_(buffer_);
    buffer_.clear();
  }
  return *this;
}

void XmlStream::StartAttribute(std::string_view name) {
  buffer_ += ' ';
  buffer_.append(name).append("=\"");
}

void XmlStream::EndStartTag() {
  if (inStartTag_) buffer_ += '>';
  inStartTag_ = false;
}

}  // namespace norvex::office
