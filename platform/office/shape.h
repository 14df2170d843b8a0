// The floating shapes of a page or a sheet. Lengths are points; a transparency runs from 0 (opaque) to 1.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/color.h"
#include "platform/office/picture_store.h"

namespace norvex::office {

enum class DashStyle { kSolid = 1, kDot, kDash, kDashDot, kDashDotDot };
enum class Pattern { kHorizontal = 1, kVertical, kDownwardDiagonal, kUpwardDiagonal, kGrid, kDiamond };
enum class Alignment { kLeft, kCenter, kRight };
enum class ShapeType { kRectangle, kRoundedRectangle, kLine, kTextBox, kPicture };

struct Frame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct LineFormat {
  bool visible = true;
  Color color = kBlack;
  DashStyle dashStyle = DashStyle::kSolid;
  double weight = 0.75;
  double transparency = 0;

  bool Shows() const { return visible && transparency < 1; }
};

struct FillFormat {
  bool visible = true;
  Color foreColor = kWhite;
  Color backColor = kWhite;        // between the lines of a pattern
  std::optional<Pattern> pattern;  // solid without one
  double transparency = 0;

  bool Shows() const { return visible && transparency < 1; }
};

struct Font {
  std::string name = "Arial";
  double size = 10;
  Color color = kBlack;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a literal 0
  auto operator<=>(const Font&) const = default;
};

struct Margins {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The fractions of a picture that its frame leaves out on the right and at the bottom.
struct Crop {
  double right = 0;
  double bottom = 0;

  bool IsEmpty() const { return right <= 0 && bottom <= 0; }
};

struct TextFrame {
  std::string text;  // CR, LF and CR LF each end a line
  Font font;
  Alignment alignment = Alignment::kLeft;
  bool wordWrap = true;
  double lineHeight = 0;  // the exact distance between lines; 0 leaves it to the font
  Margins margins{7.2, 3.6, 7.2, 3.6};

  // At least one.
  std::vector<std::string_view> Lines() const;
  // How far the lines of a box of that width that does not wrap may run past its sides: as far again as the
  // box is wide on the sides that the alignment leaves open, none on the side it holds to. Readers that wrap
  // every text box all the same then find room for what they measure a little wider, and each line stays
  // where its alignment puts it. None when the box wraps.
  Margins Overhang(double boxWidth) const;
};

struct Shape {
  ShapeType type = ShapeType::kRectangle;
  Frame frame;  // a line runs from its top left to its bottom right corner
  LineFormat line;
  FillFormat fill;
  double adjustment = 0;  // a rounded rectangle's corner radius over its shorter side; counts up to 0.5
  TextFrame textFrame;    // of a text box
  const Picture* picture = nullptr;
  Crop crop;              // of a picture
  std::string hyperlink;  // from LinkTarget(); empty for none
  int zOrder = 0;         // greater lies in front

  double CornerRadius() const;
};

// An address that LinkToWrite() gave, as a well-formed URI: a file path becomes a file: address, and
// blanks, other characters that a URI cannot hold and a stray % are percent-encoded.
std::string LinkTarget(std::string_view address);

// What the pages or sheets of one document have in common.
struct ShapeResources {
  PictureStore pictures;
  Shape defaults;  // a new shape starts with this line, fill and text frame
};

// A new shape lies in front of the others. It stays at its address for as long as the collection lives.
class Shapes {
 public:
  explicit Shapes(ShapeResources& resources) : resources_(&resources) {}

  // The end lies neither left of nor above the start.
  Shape& AddLine(double startX, double startY, double endX, double endY);
  Shape& AddShape(ShapeType type, const Frame& frame);
  Shape& AddTextBox(const Frame& frame) { return AddShape(ShapeType::kTextBox, frame); }
  // Saves the picture with the document. Throws, adding nothing, when it is missing or cannot be decoded.
  Shape& AddPicture(const std::string& path, const Frame& frame);

  void SendToBack(Shape& shape) { shape.zOrder = --rearmost_; }

  bool IsEmpty() const { return shapes_.empty(); }
  std::vector<const Shape*> BackToFront() const;

 private:
  ShapeResources* resources_;
  std::deque<Shape> shapes_;
  int rearmost_ = 0;
};

}  // namespace norvex::office
