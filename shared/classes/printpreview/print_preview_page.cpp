/*
 * Shows one page in a scrolling view, follows the links on it and renders it to an image.
 * Display() stores the rows and a drawing order that points into them. Arrange() works out nScale,
 * corner_ and the ranges of the scroll bars whenever the zoom or the size of the view changes;
 * PageRect() and RectOf() turn these into viewport coordinates for painting, hit tests and
 * scrolling. A link is followed when the button is pressed and released over the same row.
 */
#include "shared/classes/printpreview/print_preview_page.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <array>
#include <cmath>

#include "shared/resources/resources.h"

namespace norvex {
namespace {

// In the order of ZoomChoice, from kZoom100 on: kZoom50 is 3, so index 2 gives 0.5.
constexpr std::array kScales{1.0, 0.75, 0.5, 0.25, 0.1};
// Keeps the scale above zero when the view is smaller than the margins of a fitted page.
constexpr double kSmallestScale = 0.01;
constexpr double kLineReach = 3;  // how near the pointer must come to a line

bool HasLink(const PreviewRow& row) {
  return !row.mHyperLink.empty() || row.childReport;
}

// The row is taken by value, so the stored rows keep their colours and Capture() shows no
// highlight.
PreviewRow WhiteOnBlack(PreviewRow row) {
  row.nDisabledForeColor = kWhite;
  row.nDisabledBackColor = kBlack;
  row.lTransparent = false;
  return row;
}

// A damaged report can put an object at any distance.
int ToPixels(double length) {
  // fmax passes over a NaN, which so becomes the lower bound; converting it to int would be
  // undefined.
  return static_cast<int>(std::fmin(std::fmax(length, -QWIDGETSIZE_MAX), QWIDGETSIZE_MAX));
}

// How far a view of that length must move to show what lies from `start` to `end` in it.
int DistanceToShow(double start, double end, int length) {
  // In a view 500 long, 480 to 530 gives 30, -12.5 to 40 gives -13, and 100 to 140 gives 0.
  // Fractions are rounded outwards so that no edge stays cut off.
  if (end > length) return ToPixels(std::ceil(end - length));
  return start < 0 ? ToPixels(std::floor(start)) : 0;
}

void SetRange(QScrollBar& bar, double extent, int view) {
  // An extent of 1200.4 in a view of 800 gives 0 to 401; one that fits gives 0 to 0.
  bar.setRange(0, std::max(0, ToPixels(std::ceil(extent)) - view));
  bar.setPageStep(view);
  bar.setSingleStep(kScrollStep);
}

}  // namespace

// Each side of the paper is at least 1, because ArrangeFitted() divides by both.
PrintPreviewPage::PrintPreviewPage(FontLibrary& fonts, QSizeF paper, QColor background, QWidget* parent)
    : QAbstractScrollArea(parent),
      painter_(fonts, Medium::kScreen),
      paper_(paper.expandedTo({1, 1})),
      background_(background),
      hyperLinkPointer_(ResourceCursor("cursors/HyperLink.cur")),
      childReportPointer_(ResourceCursor("cursors/ChildReport.cur")) {
  setFrameShape(QFrame::NoFrame);
  // The keys stay with the form, whose keyPressEvent() scrolls this view and turns its pages.
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves must arrive without a pressed button too, or the pointer would not change over a link.
  viewport()->setMouseTracking(true);
}

void PrintPreviewPage::Display(std::vector<PreviewRow> rows) {
  displayed_ = true;
  rows_ = std::move(rows);
  // The new rows leave the old pointers dangling, so the order is rebuilt before anything reads
  // it.
  drawingOrder_ = DrawingOrder(rows_);
  Highlight(0);
  UpdatePointer();
}

void PrintPreviewPage::ChangeScale(int choice) {
  nScaleInt = choice;
  Arrange();
}

QRectF PrintPreviewPage::PageRect() const {
  // With the corner at 24 and the bar at 100, the paper's left edge lies at -76.
  return {corner_ - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), paper_ * nScale};
}

QRectF PrintPreviewPage::RectOf(const PlacedObject& row) const {
  const QRectF frame = FrameOf(row);
  return {PageRect().topLeft() + frame.topLeft() * nScale, frame.size() * nScale};
}

QImage PrintPreviewPage::Capture() {
  QImage picture(PageRect().size().toSize(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.scale(nScale, nScale);
  painter_.PaintPage(painter, rows_);
  return picture;
}

void PrintPreviewPage::Scroll(QPoint distance) {
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + distance.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() + distance.y());
}

void PrintPreviewPage::ScrollIntoView(const PlacedObject& row) {
  const QRectF area = RectOf(row);
  Scroll({DistanceToShow(area.left(), area.right(), viewport()->width()),
          DistanceToShow(area.top(), area.bottom(), viewport()->height())});
}

void PrintPreviewPage::Highlight(int64_t nObjectNumber) {
  highlighted_ = nObjectNumber;
  viewport()->update();
}

void PrintPreviewPage::Arrange() {
  // Any choice outside the five fixed scales, kZoomToFit among them, fits the page.
  const QSizeF extent = nScaleInt >= kZoom100 && nScaleInt <= kZoom10 ? ArrangeScaled() : ArrangeFitted();
  // A scroll bar that comes or goes resizes the viewport, which leads back here through
  // resizeEvent() with the new size.
  SetRange(*horizontalScrollBar(), extent.width(), viewport()->width());
  SetRange(*verticalScrollBar(), extent.height(), viewport()->height());
  viewport()->update();
  UpdatePointer();
}

QSizeF PrintPreviewPage::ArrangeScaled() {
  nScale = kScales[nScaleInt - kZoom100];
  // The margin shrinks with the page: at 50 % it is 12, so paper 800 wide takes 400 + 24 = 424
  // pixels.
  const double margin = cnPREVIEW_WINDOW_MARGIN * nScale;
  corner_ = QPointF(margin, margin).toPoint();
  return (paper_ * nScale).grownBy({margin, margin, margin, margin});
}

// Fits the direction in which the paper exceeds the view by more pixels, and centres it in the other.
QSizeF PrintPreviewPage::ArrangeFitted() {
  constexpr double kMargin = cnPREVIEW_WINDOW_ZOOM_MARGIN;
  // Measured without scroll bars, or their coming and going would fit the page again and again.
  const QSizeF view = contentsRect().size();
  const QSizeF available = view.shrunkBy({kMargin, kMargin, kMargin, kMargin});
  const QSizeF excess = paper_ - available;
  // Paper of 800 by 1100 in a view of 1024 by 624 has 1000 by 600 available. The excess is -200 by
  // 500, so the height decides: 600 / 1100, about 0.545. Small paper is enlarged in the same way.
  nScale = std::max(kSmallestScale, excess.height() < excess.width() ? available.width() / paper_.width()
                                                                     : available.height() / paper_.height());
  // Where the page still overflows the view, the room would be negative; 0 puts the paper at the
  // edge, and the scroll bar reaches the rest.
  const QSizeF room = ((view - paper_ * nScale) / 2).expandedTo({0, 0});
  corner_ = QPointF(room.width(), room.height()).toPoint();
  return paper_ * nScale + QSizeF(corner_.x(), corner_.y());
}

void PrintPreviewPage::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), background_);
  if (!displayed_) return;

  const QRectF paper = Aligned(painter, PageRect(), Medium::kScreen);
  // One pixel more on each side leaves a black border around the white paper.
  painter.fillRect(paper.adjusted(-1, -1, 1, 1), Qt::black);
  painter.fillRect(paper, Qt::white);
  // Objects that lie beyond the paper must not be painted on the background.
  painter.setClipRect(paper & event->rect());
  painter.translate(paper.topLeft());
  painter.scale(nScale, nScale);
  PaintRows(painter, event->rect());
}

void PrintPreviewPage::PaintRows(QPainter& painter, const QRectF& exposed) {
  for (const PreviewRow* row : drawingOrder_) {
    // A pen, or a text higher than its field, reaches beyond the frame.
    const double reach = (row->nBorderWidth + row->nStringHeight) * nScale + 2;
    const QRectF area = RectOf(*row);
    // Border 1 and text height 14 at 50 % reach 9.5 pixels, so a row that ends at 95 is still
    // painted when the exposed area starts at 100.
    if (area.bottom() + reach < exposed.top() || area.top() - reach > exposed.bottom()) continue;
    if (row->nObjectNumber == highlighted_) {
      painter_.PaintRow(painter, WhiteOnBlack(*row));
    } else {
      painter_.PaintRow(painter, *row);
    }
  }
}

void PrintPreviewPage::resizeEvent(QResizeEvent* /*event*/) {
  Arrange();
}

void PrintPreviewPage::scrollContentsBy(int /*dx*/, int /*dy*/) {
  viewport()->update();
  // The page has moved under a mouse that may be at rest, so another link, or none, can lie
  // beneath it.
  UpdatePointer();
}

void PrintPreviewPage::wheelEvent(QWheelEvent* event) {
  // A usual notch of 120 moves 40 pixels, and a finer step of 30 moves 10. The sign is turned
  // because rolling away from the user is positive and must move the view up.
  Scroll(-event->angleDelta() * kScrollStep / QWheelEvent::DefaultDeltasPerStep);
}

void PrintPreviewPage::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position();
  UpdatePointer();
}

void PrintPreviewPage::mousePressEvent(QMouseEvent* event) {
  const PreviewRow* link = event->button() == Qt::LeftButton ? LinkAt(event->position()) : nullptr;
  // The number is kept and not the pointer, since Display() may replace the rows before the button
  // is released.
  pressedLink_ = link ? link->nObjectNumber : 0;
}

// The first of the two clicks has followed the link already.
void PrintPreviewPage::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
  // Qt sends another release after this event; 0 keeps it from following the link again.
  pressedLink_ = 0;
}

void PrintPreviewPage::mouseReleaseEvent(QMouseEvent* event) {
  const PreviewRow* link = LinkAt(event->position());
  // Cleared before the callback, which may run a child report with events of its own.
  const int64_t pressed = std::exchange(pressedLink_, 0);
  // A copy, because another page may be displayed before a child report has closed.
  if (link && link->nObjectNumber == pressed) onLinkClicked(PreviewRow(*link));
}

// The foremost link. An empty frame drawn over a linked text does not hide it.
const PreviewRow* PrintPreviewPage::LinkAt(QPointF position) const {
  // What lies outside the paper is clipped when painting, so it must not answer a click either.
  if (!PageRect().contains(position)) return nullptr;
  // Backwards through the drawing order, so the row painted last is met first.
  const auto found = std::find_if(drawingOrder_.rbegin(), drawingOrder_.rend(), [&](const PreviewRow* row) {
    const double reach = row->nObjectType == cnREPOBJ_LINE ? kLineReach : 0;
    return HasLink(*row) && RectOf(*row).adjusted(-reach, -reach, reach, reach).contains(position);
  });
  return found == drawingOrder_.rend() ? nullptr : *found;
}

void PrintPreviewPage::UpdatePointer() {
  // Uses the remembered position, because the page can change or scroll without a mouse event.
  const PreviewRow* link = LinkAt(pointer_);
  if (!link) return viewport()->unsetCursor();
  // The hyperlink comes first, as in the form's FollowLink(), so the pointer shows what a click
  // will do.
  viewport()->setCursor(link->mHyperLink.empty() ? childReportPointer_ : hyperLinkPointer_);
}

}  // namespace norvex
