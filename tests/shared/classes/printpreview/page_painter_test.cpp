/*
 * Paints rows into an image in memory and measures the pixels that come out. Paint draws a list of
 * rows at a given zoom and pixel density, and InkOf finds the rectangle they cover, which the
 * tests compare with the rows' own coordinates. Where the order of drawing matters, a single pixel
 * is sampled instead. Row and SolidBox supply rows with plain defaults, so a test sets only what
 * it is about.
 */
#include <QPainter>

#include "tests/shared/classes/printpreview/window_fixture.h"

namespace norvex::test {
namespace {

// Red is in the lowest byte, the reverse of Qt's RGB order.
constexpr Color kRed = 0x0000FF;

class Painting : public WindowFixture {
 protected:
  // The painter is scaled by the zoom alone, since Qt applies the density itself once it is set on
  // the image. Zoom 1 at density 2 gives 1200 by 240 pixels for the same 600 by 120 units.
  QImage Paint(const std::vector<PreviewRow>& rows, double scale = 1, double density = 1) {
    QImage image(QSize(600, 120) * scale * density, QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PagePainter(library.GetHost().fonts, Medium::kScreen).PaintPage(painter, rows);
    return image;
  }

  static QRect InkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // The limit lets pale edges from antialiasing count as ink. An image without ink gives an
        // empty rectangle.
        if (qGray(image.pixel(x, y)) < 240) ink |= QRect(x, y, 1, 1);
      }
    }
    return ink;
  }

  static PreviewRow Row(ObjectType type, double left, double top, double width, double height) {
    return {{.nObjectType = type,
             .nTop = top,
             .nLeft = left,
             .nWidth = width,
             .nHeight = height,
             .nFontSize = 9,
             .mFontName = "Arial",
             .nStringHeight = 14,
             .nDisabledForeColor = kBlack,
             .nBorderWidth = 1,
             .nBorderColor = kBlack,
             .nFillColor = kRed,
             .nBorderStyle = cnREPORT_PEN_PATTERN_NORMAL}};
  }

  // Covers 10 to 110 across and 10 to 60 down, so the pixel at (50, 30) lies well inside.
  static PreviewRow SolidBox(Color color, bool stretches) {
    PreviewRow box = Row(cnREPOBJ_BOX, 10, 10, 100, 50);
    box.nFillStyle = cnREPORT_FILL_PATTERN_NO_FILL_ONLY_COLOR;
    box.nFillColor = color;
    box.lTransparent = false;
    box.lStretch = stretches;
    return box;
  }
};

TEST_F(Painting, TextIsAsWideAsTheEngineMeasuredAtEveryZoom) {
  PreviewRow text = Row(cnREPOBJ_FIELD, 20, 20, 560, 14);
  // Kerning, ligatures and hinting would each change its width; the tick comes from another face.
  text.mSource = "HAVAVAVAVAV To To To office affine iiiiiiiiiiiii Итого ✓ WAWAWAH";
  const double width = library.GetHost().fonts.Find("Arial", 9).Width(text.mSource);
  // The field runs from 20 to 580 with its middle at 300, which gives the left edge for each
  // alignment.
  for (const auto& [alignment, left] :
       {std::pair{cnALIGN_LEFT, 20.0}, {cnALIGN_RIGHT, 580 - width}, {cnALIGN_CENTER, 300 - width / 2}}) {
    text.nAlignment = alignment;
    for (const auto& [scale, density] : {std::pair{1.0, 1.0}, {0.75, 1.0}, {0.25, 1.0}, {1.0, 2.0}}) {
      const QRect ink = InkOf(Paint({text}, scale, density));
      const double pixels = scale * density;
      EXPECT_NEAR(ink.left(), left * pixels, 1 + pixels) << scale;
      // QRect's right() is the last column inside, hence the 1 added.
      EXPECT_NEAR(ink.right() + 1, (left + width) * pixels, 1 + pixels) << scale;
    }
  }
}

TEST_F(Painting, LinesAreSharpWhereverTheyLie) {
  for (const double density : {1.0, 1.5, 2.0}) {
    // A position between pixels would smear the line over two grey rows if it were not snapped to
    // the grid.
    const QImage image = Paint({Row(cnREPOBJ_LINE, 10.3, 20.4, 100, 0)}, 1, density);
    const QRect ink = InkOf(image);
    // One pixel at density 1, and two at 1.5 as well as at 2, since 1.5 is rounded up.
    EXPECT_EQ(ink.height(), std::lround(density));
    for (const QPoint end : {ink.topLeft(), ink.bottomRight()}) EXPECT_LT(qGray(image.pixel(end)), 8);
  }
}

TEST_F(Painting, StretchingBoxesGoBehindWhatCameBefore) {
  const auto colorOf = [&](const std::vector<PreviewRow>& rows) { return Paint(rows).pixelColor(50, 30); };
  EXPECT_EQ(colorOf({SolidBox(kBlack, false), SolidBox(kRed, false)}), Qt::red);
  EXPECT_EQ(colorOf({SolidBox(kBlack, false), SolidBox(kRed, true)}), Qt::black);
  // Among stretching boxes too, the later one goes behind the earlier.
  EXPECT_EQ(colorOf({SolidBox(kBlack, true), SolidBox(kRed, true)}), Qt::black);
}

TEST_F(Painting, PicturesAreClippedFittedOrStretched) {
  QImage red(40, 80, QImage::Format_RGB32);
  red.fill(Qt::red);
  PreviewRow picture = Row(cnREPOBJ_IMAGE, 10, 10, 100, 40);
  picture.mSource = report.Folder() / "red.png";
  ASSERT_TRUE(red.save(ToQString(picture.mSource)));
  // The picture is 40 by 80 and its frame 100 by 40. Clipping keeps the width of 40 and cuts the
  // height, keeping the shape halves both sides to 20 by 40, and stretching fills the frame.
  for (const auto& [fit, width] :
       {std::pair{PictureFit::kClip, 40}, {PictureFit::kKeepShape, 20}, {PictureFit::kStretch, 100}}) {
    picture.nStretch = fit;
    EXPECT_EQ(InkOf(Paint({picture})), QRect(10, 10, width, 40));
  }
  WriteFile(picture.mSource, "no picture");
  EXPECT_FALSE(InkOf(Paint({picture})).isEmpty()) << "nothing marks the place of an unreadable picture";
}

}  // namespace
}  // namespace norvex::test
