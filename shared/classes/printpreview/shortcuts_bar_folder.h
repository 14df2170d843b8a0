#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "shared/classes/norvex/preview/contents_entries.h"

class QToolButton;

namespace norvex {

// The body of a folder of the contents bar: its entries between two scroll buttons. Only the entries in sight
// cost anything to show.
class ShortcutsBarFolder : public QWidget {
 public:
  ShortcutsBarFolder(std::vector<ContentsEntry> entries, QColor background);

  const std::vector<ContentsEntry>& Entries() const { return aButtons; }
  // Outside the folder for an entry that is out of sight.
  QRect RectOf(int entry) const;

  QSize sizeHint() const override;

  std::function<void(int64_t nObjectNumber)> onEntryClicked;

 private:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

  QToolButton* MakeScrollButton(const char* name, const char* picture, int step);
  int Count() const { return static_cast<int>(aButtons.size()); }
  int EntryHeight() const;
  std::optional<int> EntryAt(QPoint position) const;
  void Hover(std::optional<int> entry);
  void ScrollBy(int entries);

  std::vector<ContentsEntry> aButtons;
  QColor background_;
  QToolButton* ScrollUp;
  QToolButton* ScrollDn;
  int nFirstButton = 0;  // the first entry in sight
  std::optional<int> hovered_;
  bool pressed_ = false;  // the hovered entry
  int wheelAngle_ = 0;    // turned, but too little to scroll by
};

// At most 14 characters, and then "...".
QString ShortCaption(std::string_view text);
// A tooltip that shows the text as it is, even when it looks like markup.
QString PlainToolTip(std::string_view text);

}  // namespace norvex
