/*
 * Paints a placed object's background and then its text, one line at a time. Paint moves the
 * painter's origin to the start of each baseline, and the glyph and stroke helpers count from
 * there. A line is cut into runs of one face, because a glyph run holds a single raw font. Sized
 * faces and their glyph indexes are cached for later calls. Transform, pen and clip can stay
 * changed, so a caller that paints on must save and restore them.
 */
#include "shared/classes/printpreview/text_painter.h"

#include <QGlyphRun>
#include <QPainter>

#include "platform/desktop/qt/gui_session.h"
#include "platform/fonts/font_library.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "shared/classes/norvex/preview/preview_table.h"

namespace norvex {
namespace {

constexpr double kSmallestPoints = 4;

double LeftOf(const PlacedObject& text, double lineWidth) {
  // A label that is not aligned left must still stand over the fields of its column.
  const double extra = text.nObjectType == cnREPOBJ_TEXT ? kPreviewLabelExtraWidth : 0;
  // In a field 100 wide, a line of 60 leaves room for 40: it starts 40 from the left edge when
  // aligned right, 20 when centred. A line that is too wide makes the room negative and starts
  // left of the edge.
  const double room = text.nWidth - extra - lineWidth;
  if (text.nAlignment == cnALIGN_RIGHT) return text.nLeft + room;
  return text.nAlignment == cnALIGN_CENTER ? text.nLeft + room / 2 : text.nLeft;
}

QRawFont LoadFace(const Face& face, double pixelSize) {
  QFont font(ToQString(face.Family()));
  font.setBold(face.Style().bold);
  font.setItalic(face.Style().italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  QRawFont sized = QRawFont::fromFont(font);
  sized.setPixelSize(pixelSize);
  return sized;
}

// Text that the zoom would make too small keeps the height of the smallest size, around the middle of its
// small letters. It keeps its width as well, or it would run into its neighbours.
void Enlarge(QPainter& painter, const Font& font, double factor) {
  // The y axis points down, so this height above the baseline is negative. It stays fixed under
  // the stretch: at 16 pixels and factor 2, -4 stays at -4 while the baseline moves from 0 to 4.
  const double middle = -font.PixelSize() / 4;
  painter.translate(0, middle);
  painter.scale(1, factor);
  painter.translate(0, -middle);
}

}  // namespace

void TextPainter::Paint(QPainter& painter, const PlacedObject& text) {
  const QRectF frame = Aligned(painter, FrameOf(text), medium_);
  if (!text.lTransparent) painter.fillRect(frame, ToQColor(text.nDisabledBackColor));
  if (text.nFontSize <= 0) return;

  const Font& font = fonts_.Find(text.mFontName, text.nFontSize, {text.lFontBold, text.lFontItalic});
  const QTransform page = painter.worldTransform();
  // A font of 8 points under a vertical scale of 0.25 comes out at 2, so the factor is 2. At scale
  // 1 it is 0.5, and a factor up to 1 changes nothing.
  const double enlargement = medium_ == Medium::kScreen ? kSmallestPoints / (font.Points() * page.m22()) : 1;
  if (enlargement > 1) painter.setClipRect(frame, Qt::IntersectClip);
  painter.setPen(ToQColor(text.nDisabledForeColor));

  double baseline = text.nTop + font.Ascent();
  for (const std::string_view line : SplitLines(text.mSource)) {
    const double width = font.Width(line);
    // Starting from the saved page transform keeps one line's shift and stretch from adding to the
    // next.
    painter.setWorldTransform(QTransform(page).translate(LeftOf(text, width), baseline));
    if (enlargement > 1) Enlarge(painter, font, enlargement);
    PaintGlyphs(painter, font, line);
    PaintStrokes(painter, font, text, width);
    baseline += text.nStringHeight;
  }
}

void TextPainter::PaintGlyphs(QPainter& painter, const Font& font, std::string_view line) {
  const Typeface& typeface = font.GetTypeface();
  // The offset is taken by value, so this looks at the next character without moving past it.
  const auto glyphAt = [&](size_t offset) -> const Glyph& {
    return typeface.GlyphOf(NextCharacter(line, offset));
  };
  double left = 0;
  for (size_t offset = 0; offset < line.size();) {
    const Face* face = glyphAt(offset).face;
    SizedFace& sized = Find(*face, font.PixelSize());
    QList<quint32> glyphs;
    QList<QPointF> positions;
    while (offset < line.size() && glyphAt(offset).face == face) {
      const Glyph& glyph = typeface.GlyphOf(NextCharacter(line, offset));
      glyphs.append(sized.GlyphOf(glyph.character));
      positions.append({left, 0});
      left += glyph.advance * font.PixelSize();
    }
    QGlyphRun run;
    run.setRawFont(sized.font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun({}, run);
  }
}

void TextPainter::PaintStrokes(QPainter& painter, const Font& font, const PlacedObject& text, double width) {
  const FaceMetrics& metrics = font.GetTypeface().MainFace().Metrics();
  const auto paint = [&](double position, double thickness) {
    const double pixels = thickness * font.PixelSize();
    painter.fillRect(QRectF(0, -position * font.PixelSize() - pixels / 2, width, pixels),
                     painter.pen().color());
  };
  if (text.lFontUnderline) paint(metrics.underlinePosition, metrics.underlineThickness);
  if (text.lFontStrikeThru) paint(metrics.strikePosition, metrics.strikeThickness);
}

TextPainter::SizedFace& TextPainter::Find(const Face& face, double pixelSize) {
  // The key holds the address of the face, so a Face must stay in place as long as the painter is
  // used.
  const auto [entry, isNew] = faces_.try_emplace({&face, pixelSize});
  if (isNew) entry->second.font = LoadFace(face, pixelSize);
  return entry->second;
}

quint32 TextPainter::SizedFace::GlyphOf(char32_t character) {
  const auto [entry, isNew] = glyphs.try_emplace(character);
  if (isNew) entry->second = font.glyphIndexesForString(QString::fromUcs4(&character, 1)).value(0);
  return entry->second;
}

}  // namespace norvex
