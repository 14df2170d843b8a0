#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fonts/face.h"
#include "platform/pdf/encoded_text.h"
#include "platform/pdf/geometry.h"

namespace norvex::pdf {

struct Pen {
  Rgb color;
  double width = 1;
  std::pair<double, double> dash;  // on, off
};

struct TextStyle {
  Rgb color;
  double size = 10;
  FontStyle feigned;  // what the face lacks, to be made by thickening and slanting
};

// The drawing operators of one layer of a page, in the page's own coordinates. A setting is written only when
// it changes.
class Layer {
 public:
  void DrawLine(Point from, Point to, const Pen& pen);
  void DrawBox(const Rect& box, double radius, Paint paint, const Pen& pen, Rgb fill);
  // Shows only what lies inside `clip`, when there is one.
  void DrawImage(const Rect& box, int image, const std::optional<Rect>& clip = std::nullopt);
  void DrawText(Point baseline, const EncodedText& text, const TextStyle& style);

  // Appends the layer to a page's content, leaving the settings there as they were.
  void FinishInto(std::string& page);

 private:
  void Write(std::initializer_list<double> operands, std::string_view name);
  void UsePen(const Pen& pen);
  void UseFill(Rgb color);
  void UseFont(int font, double size);
  void AddRoundedPath(const Rect& box, double radius);
  void DrawFeignedText(Point baseline, const EncodedText& text, const TextStyle& style);
  void MoveText(Point baseline);
  void ShowText(const EncodedText& text, double size);
  void EndText();

  std::string content_;
  Pen pen_;
  Rgb fill_;
  int font_ = 0;
  double fontSize_ = 0;
  bool inText_ = false;
  int64_t textX_ = 0;  // in thousandths of a point, so that relative moves add up exactly
  int64_t textY_ = 0;
};

}  // namespace norvex::pdf
