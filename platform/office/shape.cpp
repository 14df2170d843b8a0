/*
 * Creates shapes from the defaults of the document, orders them by depth and turns addresses into
 * link targets. AddLine() and AddPicture() both go through AddShape(), which copies the defaults
 * and sets the frame and depth, and then change what differs for their type.
 */
#include "platform/office/shape.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "platform/text/strings.h"

namespace norvex::office {
namespace {

bool StartsWithDrive(std::string_view address) {
  // The letter itself is not checked. "C:\a" passes, while "C:" alone is too short.
  return address.size() > 2 && address[1] == ':' && (address[2] == '\\' || address[2] == '/');
}

bool StartsWithEscape(std::string_view text) {
  const auto isHex = [](unsigned char c) { return std::isxdigit(c) != 0; };
  return text.size() >= 3 && isHex(text[1]) && isHex(text[2]);
}

// Takes the whole rest of the address, since a % can be judged only by what follows it: "%20" is
// kept, but the % of "5% off" becomes %25.
bool NeedsEscape(std::string_view rest) {
  const auto c = static_cast<unsigned char>(rest.front());
  if (c == '%') return !StartsWithEscape(rest);
  return c <= ' ' || c >= 0x7F || std::string_view("\"<>^`{|}").find(rest.front()) != std::string_view::npos;
}

}  // namespace

std::vector<std::string_view> TextFrame::Lines() const {
  // An empty text gives one empty line.
  return text.empty() ? std::vector<std::string_view>(1) : SplitLines(text);
}

Margins TextFrame::Overhang(double boxWidth) const {
  if (wordWrap) return {};
  return {.left = alignment == Alignment::kLeft ? 0 : boxWidth,
          .right = alignment == Alignment::kRight ? 0 : boxWidth};
}

double Shape::CornerRadius() const {
  if (type != ShapeType::kRoundedRectangle) return 0;
  // An adjustment of 0.25 on a frame of 100 by 40 gives a radius of 10.
  return std::clamp(adjustment, 0.0, 0.5) * std::min(frame.width, frame.height);
}

std::string LinkTarget(std::string_view address) {
  std::string target = StartsWithDrive(address) ? "file:///" : address.starts_with("\\\\") ? "file:" : "";
  for (; !address.empty(); address.remove_prefix(1)) {
    if (NeedsEscape(address)) {
      // Works byte by byte, so a character of two bytes in UTF-8 gives two escapes.
      target += fmt::format("%{:02X}", static_cast<unsigned char>(address.front()));
    } else {
      target += address.front() == '\\' ? '/' : address.front();
    }
  }
  return target;
}

Shape& Shapes::AddLine(double startX, double startY, double endX, double endY) {
  Shape& line = AddShape(ShapeType::kLine, {startX, startY, endX - startX, endY - startY});
  line.fill.visible = false;
  return line;
}

Shape& Shapes::AddShape(ShapeType type, const Frame& frame) {
  Shape& shape = shapes_.emplace_back(resources_->defaults);
  shape.type = type;
  shape.frame = {frame.left, frame.top, std::max(0.0, frame.width), std::max(0.0, frame.height)};
  // Counts up from 1, while SendToBack() counts down from -1, so the two ranges never meet.
  shape.zOrder = static_cast<int>(shapes_.size());
  return shape;
}

Shape& Shapes::AddPicture(const std::string& path, const Frame& frame) {
  // Comes before AddShape() so that a picture that throws leaves no shape behind.
  const Picture& picture = resources_->pictures.Add(path);
  Shape& shape = AddShape(ShapeType::kPicture, frame);
  shape.picture = &picture;
  shape.line.visible = shape.fill.visible = false;
  return shape;
}

std::vector<const Shape*> Shapes::BackToFront() const {
  std::vector<const Shape*> shapes;
  shapes.reserve(shapes_.size());
  for (const Shape& shape : shapes_) shapes.push_back(&shape);
  std::ranges::sort(shapes, {}, &Shape::zOrder);
  return shapes;
}

}  // namespace norvex::office
