/*
 * Draws a scrollable list of captions and reports the object number of the one clicked. The
 * entries aren't widgets: nFirstButton fixes which one is on top, RectOf() turns an entry into a
 * rectangle, and EntryAt() does the reverse for the mouse. Scrolling by button, wheel or resizing
 * goes through ScrollBy(), which keeps nFirstButton in range. Mouse events go through Hover(),
 * which ties a press to the entry under the pointer.
 */
#include "shared/classes/printpreview/shortcuts_bar_folder.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

#include "platform/desktop/qt/gui_session.h"
#include "platform/text/utf8.h"
#include "shared/resources/resources.h"

namespace norvex {
namespace {

constexpr size_t kCaptionLength = 14;
constexpr int kPadding = 4;
constexpr int kScrollButtonHeight = 18;
// A usual wheel step of 120 makes this 40, so one step scrolls three entries.
constexpr int kWheelAnglePerEntry = QWheelEvent::DefaultDeltasPerStep / 3;

}  // namespace

ShortcutsBarFolder::ShortcutsBarFolder(std::vector<ContentsEntry> entries, QColor background)
    : aButtons(std::move(entries)),
      background_(background),
      ScrollUp(MakeScrollButton("ScrollUp", "bmp/scrollup.bmp", -1)),
      ScrollDn(MakeScrollButton("ScrollDn", "bmp/scrolldn.bmp", 1)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  // Without tracking, moves would arrive only while a button is held, and hovering would show
  // nothing.
  setMouseTracking(true);
}

QToolButton* ShortcutsBarFolder::MakeScrollButton(const char* name, const char* picture, int step) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setIcon(ResourceIcon(picture));
  button->setIconSize({12, 12});
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setAutoRepeatInterval(30);
  connect(button, &QToolButton::clicked, this, [this, step] { ScrollBy(step); });
  return button;
}

QSize ShortcutsBarFolder::sizeHint() const {
  // The sample is one character too long, so the width also allows for the "..." of a shortened
  // caption.
  return {fontMetrics().horizontalAdvance(ShortCaption(std::string(kCaptionLength + 1, 'N'))) + 4 * kPadding,
          EntryHeight()};
}

int ShortcutsBarFolder::EntryHeight() const {
  return fontMetrics().height() + 2 * kPadding;
}

QRect ShortcutsBarFolder::RectOf(int entry) const {
  // Once scrolled, the first entry in sight starts below the upper scroll button.
  const int top = nFirstButton > 0 ? kScrollButtonHeight : 0;
  return {0, top + (entry - nFirstButton) * EntryHeight(), width(), EntryHeight()};
}

std::optional<int> ShortcutsBarFolder::EntryAt(QPoint position) const {
  // A visible scroll button counts as a child here, so the strip it covers belongs to no entry.
  if (!rect().contains(position) || childAt(position)) return std::nullopt;
  const int entry = nFirstButton + (position.y() - RectOf(nFirstButton).top()) / EntryHeight();
  return entry < Count() ? std::optional(entry) : std::nullopt;
}

void ShortcutsBarFolder::ScrollBy(int entries) {
  const bool allFit = Count() <= height() / EntryHeight();
  // At the end of the list only the upper button shows, so one button height is taken off. With 30
  // entries of 20 in a height of 200, 9 fit below it and last is 21.
  const int last = allFit ? 0 : Count() - std::max(1, (height() - kScrollButtonHeight) / EntryHeight());
  nFirstButton = std::clamp(nFirstButton + entries, 0, last);
  ScrollUp->setVisible(nFirstButton > 0);
  ScrollDn->setVisible(nFirstButton < last);
  // The entries have moved under the pointer, so the old hover and any press no longer apply.
  Hover(std::nullopt);
}

void ShortcutsBarFolder::Hover(std::optional<int> entry) {
  // Moving to another entry, or off the list, cancels the press, so a later release there isn't a
  // click.
  if (entry != hovered_) pressed_ = false;
  hovered_ = entry;
  update();
}

bool ShortcutsBarFolder::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (const std::optional<int> entry = EntryAt(help->pos())) {
    QToolTip::showText(help->globalPos(), PlainToolTip(aButtons[*entry].cButtonCaption), this,
                       RectOf(*entry));
  }
  // Handled even where there is no entry.
  return true;
}

void ShortcutsBarFolder::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  if (hovered_) qDrawShadePanel(&painter, RectOf(*hovered_), QPalette(background_), pressed_);
  painter.setPen(qGray(background_.rgb()) < 128 ? Qt::white : Qt::black);
  for (int entry = nFirstButton; entry < Count() && RectOf(entry).top() < height(); ++entry) {
    painter.drawText(RectOf(entry).adjusted(2 * kPadding, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                     ShortCaption(aButtons[entry].cButtonCaption));
  }
}

void ShortcutsBarFolder::resizeEvent(QResizeEvent* /*event*/) {
  ScrollUp->setGeometry(0, 0, width(), kScrollButtonHeight);
  ScrollDn->setGeometry(0, height() - kScrollButtonHeight, width(), kScrollButtonHeight);
  // Moves nowhere, but brings nFirstButton back into range and updates the scroll buttons for the
  // new height.
  ScrollBy(0);
}

void ShortcutsBarFolder::wheelEvent(QWheelEvent* event) {
  wheelAngle_ += event->angleDelta().y();
  // A positive angle scrolls up, hence the minus. Small turns add up: after three of 15 the sum is
  // 45, which scrolls one entry and leaves 5.
  ScrollBy(-wheelAngle_ / kWheelAnglePerEntry);
  wheelAngle_ %= kWheelAnglePerEntry;
}

void ShortcutsBarFolder::mouseMoveEvent(QMouseEvent* event) {
  Hover(EntryAt(event->pos()));
}

void ShortcutsBarFolder::mousePressEvent(QMouseEvent* event) {
  Hover(EntryAt(event->pos()));
  // Set after Hover(), which may clear it. The repaint requested there comes later and already
  // sees the new value.
  pressed_ = hovered_ && event->button() == Qt::LeftButton;
}

void ShortcutsBarFolder::mouseReleaseEvent(QMouseEvent* event) {
  Hover(EntryAt(event->pos()));
  // The press is cleared before the call, and onEntryClicked must be set by then, as it is called
  // without a test.
  if (std::exchange(pressed_, false) && hovered_) onEntryClicked(aButtons[*hovered_].nObjectNumber);
}

void ShortcutsBarFolder::leaveEvent(QEvent* /*event*/) {
  Hover(std::nullopt);
}

QString ShortCaption(std::string_view text) {
  // A caption of 14 characters stays as it is, while one of 15 loses its last and gains "...".
  const std::string_view shown = Characters(text, 0, kCaptionLength);
  return ToQString(shown) + (shown.size() < text.size() ? "..." : "");
}

QString PlainToolTip(std::string_view text) {
  return "<p style='white-space:pre-wrap'>" + ToQString(text).toHtmlEscaped() + "</p>";
}

}  // namespace norvex
