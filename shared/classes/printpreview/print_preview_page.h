#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <vector>

#include "shared/classes/printpreview/page_painter.h"

namespace norvex {

inline constexpr double cnPREVIEW_WINDOW_MARGIN = 24;       // around the page at 100 %
inline constexpr double cnPREVIEW_WINDOW_ZOOM_MARGIN = 12;  // around a fitted page
inline constexpr int kScrollStep = 40;

// The positions in the toolbar's zoom list.
enum ZoomChoice : int { kZoom100 = 1, kZoom75, kZoom50, kZoom25, kZoom10, kZoomToFit };

// The scrolling view of one page, with its zoom, its links and the highlighted hit of a search. It holds a
// copy of the page's rows, so the preview table may grow meanwhile.
class PrintPreviewPage : public QAbstractScrollArea {
 public:
  PrintPreviewPage(FontLibrary& fonts, QSizeF paper, QColor background, QWidget* parent);

  // Until the first call only the background is seen. It ends the highlight.
  void Display(std::vector<PreviewRow> rows);

  void ChangeScale(int choice);
  double Scale() const { return nScale; }
  // The paper, and a row on it, in the viewport.
  QRectF PageRect() const;
  QRectF RectOf(const PlacedObject& row) const;
  // The whole paper at the present zoom, and nothing around it.
  QImage Capture();

  // Moves the view by pixels, as far as it goes.
  void Scroll(QPoint distance);
  // Scrolls no further than is needed. Of a row larger than the view, the bottom and right edges win.
  void ScrollIntoView(const PlacedObject& row);

  // Shows the row of that number white on black; 0 for none.
  void Highlight(int64_t nObjectNumber);
  int64_t Highlighted() const { return highlighted_; }

  // A click on a row that has a hyperlink or a report link.
  std::function<void(const PreviewRow& row)> onLinkClicked;

 private:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

  void Arrange();
  QSizeF ArrangeFitted();
  QSizeF ArrangeScaled();
  void PaintRows(QPainter& painter, const QRectF& exposed);
  const PreviewRow* LinkAt(QPointF position) const;
  void UpdatePointer();

  PagePainter painter_;
  QSizeF paper_;
  QColor background_;
  QCursor hyperLinkPointer_;
  QCursor childReportPointer_;

  bool displayed_ = false;
  std::vector<PreviewRow> rows_;
  std::vector<const PreviewRow*> drawingOrder_;
  int64_t highlighted_ = 0;
  int64_t pressedLink_ = 0;
  QPointF pointer_{-1, -1};  // where the mouse was last seen in the viewport

  int nScaleInt = kZoom100;
  double nScale = 1;
  QPoint corner_;  // of the paper, on the scrollable area
};

}  // namespace norvex
