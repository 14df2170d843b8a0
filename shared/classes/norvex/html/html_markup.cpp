#include "shared/classes/norvex/html/html_markup.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/fonts/stand_ins.h"
#include "platform/text/markup.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/engine/units.h"

namespace norvex::html {
namespace {

constexpr int cnSPACE = 2;

std::string Line(int steps, std::string_view text) {
  return fmt::format("{:{}}{}\r\n", "", steps * cnSPACE, text);
}

std::string Fixed(double number, int decimals) {
  std::string text;
  AppendFixed(text, number, decimals);
  return text;
}

std::string HexColor(Color color) {
  return fmt::format("#{:02X}{:02X}{:02X}", RedOf(color), GreenOf(color), BlueOf(color));
}

// The printable area of the paper: as wide as the paper, a browser would shrink the printed page to fit it.
std::string PageBlock(const PageMetrics& page, std::string_view moreStyle) {
  return Line(1, fmt::format(R"(<DIV CLASS="PAGE" STYLE="width:{}px;height:{}px;{}">)",
                             Fixed(page.nPhysicalPaperWidthWithOutMargin, 0),
                             Fixed(page.nPhysicalPaperLengthWithOutMargin, 0), moreStyle));
}

std::string StyleBlock(std::string_view media, std::initializer_list<std::string> rules) {
  std::string block = Line(2, fmt::format(R"(<STYLE TYPE="text/css"{}>)", media));
  for (const std::string& rule : rules) block += Line(3, rule);
  return block + Line(2, "</STYLE>");
}

// On paper each page block is one sheet of the report's own paper. A page block is the printable area, so it
// is moved by the printer's offsets to stand where the other writers put it; moving it takes no room, and
// the sheet still holds the whole block. What reaches past the paper is cut off, as on the other writers'
// pages: it would make the browser shrink the page to fit it.
std::string PrintStyle(const PageMetrics& page) {
  const double right =
      page.nPhysicalPaperWidth - page.nPhysicalPaperLeftMargin - page.nPhysicalPaperWidthWithOutMargin;
  const double bottom =
      page.nPhysicalPaperLength - page.nPhysicalPaperTopMargin - page.nPhysicalPaperLengthWithOutMargin;
  const double offset =
      std::max({page.nPhysicalPaperTopMargin, page.nPhysicalPaperLeftMargin, right, bottom});
  return StyleBlock(R"( media="PRINT")",
                    {fmt::format("@page {{size:{}px {}px;margin:0px;}}", Fixed(page.nPhysicalPaperWidth, 3),
                                 Fixed(page.nPhysicalPaperLength, 3)),
                     "BODY {margin:0px;}",
                     fmt::format("div.PAGE {{top:{}px;left:{}px;overflow:clip;overflow-clip-margin:{}px;}}",
                                 Fixed(page.nPhysicalPaperTopMargin, 3),
                                 Fixed(page.nPhysicalPaperLeftMargin, 3), Fixed(offset, 3))});
}

// The frame declares no character set, so the file holds nothing but ASCII.
void AppendEscaped(std::string& out, char32_t character) {
  switch (character) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default:
      if (IsControlCharacter(character)) break;
      if (character >= 0x80) {
        out += fmt::format("&#{};", static_cast<uint32_t>(character));
      } else {
        out += static_cast<char>(character);
      }
  }
}

void AppendContent(std::string& out, std::string_view text) {
  for (size_t offset = 0; offset < text.size();) {
    switch (const char32_t character = NextCharacter(text, offset)) {
      case ' ': out += "&nbsp;"; break;
      case '\t': out += "&nbsp;&nbsp;&nbsp;&nbsp;"; break;
      case '\n': out += "<BR>"; break;
      default: AppendEscaped(out, character);
    }
  }
}

// Inside double quotes. The characters of `special` are written as their code, in the given format.
void AppendAttribute(std::string& out, std::string_view text, std::string_view special = {},
                     fmt::format_string<uint32_t> code = "{}") {
  for (size_t offset = 0; offset < text.size();) {
    const char32_t character = NextCharacter(text, offset);
    if (character < 0x80 && special.find(static_cast<char>(character)) != std::string_view::npos) {
      out += fmt::format(code, static_cast<uint32_t>(character));
    } else if (character == '"') {
      out += "&quot;";
    } else {
      AppendEscaped(out, character);
    }
  }
}

template <typename Append>
void AppendLinked(std::string& out, std::string_view link, Append append) {
  const bool isLinked = !link.empty();
  if (isLinked) {
    out += R"(<A HREF=")";
    AppendAttribute(out, link);
    out += R"(">)";
  }
  append();
  if (isLinked) out += "</A>";
}

void AppendPixels(std::string& out, std::string_view property, double pixels, int decimals) {
  out += property;
  AppendFixed(out, pixels, decimals);
  out += "px;";
}

// Opens the style attribute.
void AppendPosition(std::string& out, const Element& element) {
  out += R"(STYLE="position:absolute;margin:0;)";
  AppendPixels(out, "top:", element.top, 3);
  AppendPixels(out, "left:", element.left, 3);
  AppendPixels(out, "width:", element.width, 3);
  AppendPixels(out, "height:", element.height, 3);
}

void AppendBorderStyle(std::string& out, PenPattern pen, BorderSite site) {
  if (pen == cnREPORT_PEN_PATTERN_NONE) return;
  const std::string_view style = pen == cnREPORT_PEN_PATTERN_NORMAL   ? "solid"
                                 : pen == cnREPORT_PEN_PATTERN_DOTTED ? "dotted"
                                                                      : "dashed";
  const auto declare = [&](std::string_view side) {
    out.append("border").append(side).append("-style:").append(style) += ';';
  };
  if (site == BorderSite::kAll || site == BorderSite::kTitlePage) return declare("");
  declare("-left");
  declare("-right");
  if (site == BorderSite::kNoTop) declare("-bottom");
  if (site == BorderSite::kNoBottom) declare("-top");
}

// As the preview draws it: a share of the shorter side, and an ellipse at the largest curvature.
void AppendCorners(std::string& out, const PlacedObject& box, const Element& element) {
  constexpr int kEllipseCurvature = 99;
  if (box.nRectangleType == 0) return;
  if (box.nRectangleType >= kEllipseCurvature) {
    out += "border-radius:50%;";
    return;
  }
  AppendPixels(out, "border-radius:", std::min(element.width, element.height) * box.nRectangleType / 200, 3);
}

void AppendShape(std::string& out, const PlacedObject& shape, const Element& element) {
  const bool isBox = shape.nObjectType == cnREPOBJ_BOX;
  out += "<P ";
  AppendPosition(out, element);
  if (isBox) out += "Font:0;";
  if (shape.nBorderColor != kNoColor) out.append("color:").append(HexColor(shape.nBorderColor)) += ';';
  if (element.isFilled) out.append("background-color:").append(HexColor(shape.nFillColor)) += ';';
  AppendBorderStyle(out, shape.nBorderStyle, element.sides);
  AppendPixels(out, "border-width:", shape.nBorderWidth, 0);
  if (isBox) AppendCorners(out, shape, element);
  if (!isBox) {
    out += shape.lVertical ? "border-top-width:0px;" : "border-left-width:0px;";
    out += "border-right-width:0px;border-bottom-width:0px;";
  }
  out += R"(">&nbsp;</P>)";
}

void AppendCut(std::string& out, const Element& element) {
  if (element.cutRight <= 0 && element.cutBottom <= 0) return;
  out += "clip-path:inset(0px ";
  AppendFixed(out, element.cutRight, 3);
  out += "px ";
  AppendFixed(out, element.cutBottom, 3);
  out += "px 0px);";
}

void AppendPicture(std::string& out, const Element& element) {
  out += R"(<IMG SRC=")";
  AppendAttribute(out, element.pictureFile, "%#?:", "%{:02X}");
  out += "\" ";
  AppendPosition(out, element);
  AppendCut(out, element);
  out += R"(border:0px;">)";
}

void AppendFamily(std::string& out, std::string_view family) {
  out += '\'';
  AppendAttribute(out, family, "'\\", "\\{:x} ");
  out += '\'';
}

// The report's font, then the face that the layout measured in its place, then the generic family of its
// kind, so that a browser without either does not fall back to a face of another kind.
void AppendFamilies(std::string& out, std::string_view name) {
  constexpr std::string_view kGenericFamilies[] = {"sans-serif", "serif", "monospace"};  // by FontKind
  const StandIn standIn = StandInFor(name);
  AppendFamily(out, name);
  if (!EqualsIgnoringCase(standIn.family, name)) AppendFamily(out.append(","), standIn.family);
  out.append(",").append(kGenericFamilies[static_cast<int>(standIn.kind)]);
}

void AppendFont(std::string& out, const PlacedObject& text) {
  out += "font:";
  if (text.lFontBold) out += "bold ";
  if (text.lFontItalic) out += "italic ";
  AppendFixed(out, TextSizeOf(text.nFontSize) / cnPOINTS_PER_PIXELS, 0);
  out += "px ";
  AppendFamilies(out, text.mFontName);
  // After the shorthand, which would set it back.
  out += ";font-kerning:none;";
  if (text.nDisabledBackColor != kNoColor && !text.lTransparent) {
    out.append("background-color:").append(HexColor(text.nDisabledBackColor));
  }
  out += ';';
  if (text.nDisabledForeColor != kNoColor) out.append("color:").append(HexColor(text.nDisabledForeColor));
  if (text.lFontUnderline || text.lFontStrikeThru) {
    out += ";text-decoration:";
    if (text.lFontUnderline) out += "underline";
    if (text.lFontUnderline && text.lFontStrikeThru) out += ' ';
    if (text.lFontStrikeThru) out += "line-through";
  }
}

// Blanks at the end of a line take room in a browser, and would move a line that is aligned right or centred
// from where the PDF, which ends each line at its last word, puts it.
std::string WithoutTrailingBlanks(std::string_view text) {
  std::string lines;
  for (const char character : text) {
    if (character == '\n') lines.resize(TrimRight(lines).size());
    lines += character;
  }
  return std::string(TrimRight(lines));
}

// The layout has already broken the text into its lines, so the browser must not break them again, and a
// line that the layout let reach past its frame shows whole, as on paper. The layout measures without
// kerning, and a kerned line would be narrower than the one it measured.
void AppendText(std::string& out, const PlacedObject& text, const Element& element) {
  constexpr std::string_view kAlignments[] = {"text-align:left;", "text-align:right;", "text-align:center;"};
  out += "<P ";
  AppendPosition(out, element);
  out += "white-space:pre;";
  out += kAlignments[text.nAlignment];
  AppendFont(out, text);
  out += R"(">)";
  AppendLinked(out, text.mHyperLink, [&] { AppendContent(out, WithoutTrailingBlanks(text.mSource)); });
  out += "</P>";
}

}  // namespace

std::string StartPage(const PageMetrics& page) {
  const std::string screenRule =
      fmt::format("BODY {{margin:{}px {}px;background-color:#ffffff}}",
                  Fixed(page.nPhysicalPaperTopMargin, 3), Fixed(page.nPhysicalPaperLeftMargin, 3));
  // Without the document type a browser lays the page out in quirks mode, and with it a class name matches
  // only in its own letter case.
  return Line(0, "<!DOCTYPE html>") + Line(0, "<HTML>") + Line(1, "<HEAD>") +
         Line(2, "<TITLE>Export FRX Report to HTML file. Generated by Norvex.</TITLE>") +
         StyleBlock("", {"div.PAGE {position:relative;overflow:visible;}"}) +
         StyleBlock(R"( media="SCREEN")", {screenRule}) + PrintStyle(page) + Line(1, "</HEAD>") +
         Line(1, "<BODY>") + Line(0, "") + PageBlock(page, "");
}

std::string PageBreak(const PageMetrics& page) {
  return Line(1, "</DIV>") + PageBlock(page, "page-break-before:always;");
}

std::string EndPage() {
  return Line(1, "</DIV>") + Line(0, "</BODY>") + Line(0, "</HTML>");
}

double TextSizeOf(int fontSize) {
  return std::round(fontSize / cnPOINTS_PER_PIXELS) * cnPOINTS_PER_PIXELS;
}

void AppendElement(std::string& out, const PlacedObject& object, const Element& element) {
  out.append(2 * cnSPACE, ' ');
  switch (object.nObjectType) {
    case cnREPOBJ_LINE: AppendShape(out, object, element); break;
    case cnREPOBJ_BOX:
      AppendLinked(out, object.mHyperLink, [&] { AppendShape(out, object, element); });
      break;
    case cnREPOBJ_IMAGE: AppendLinked(out, object.mHyperLink, [&] { AppendPicture(out, element); }); break;
    default: AppendText(out, object, element);
  }
  out += "\r\n";
}

}  // namespace norvex::html
