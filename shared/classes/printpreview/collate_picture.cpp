/*
 * Paints small piles of numbered sheets, two piles of three when collated and three piles of two
 * when not.
 */
#include "shared/classes/printpreview/collate_picture.h"

#include <QPainter>

namespace norvex {
namespace {

constexpr int kPages = 3;
constexpr int kCopies = 2;
constexpr QSize kSheet(24, 32);
constexpr QPoint kStep(14, 5);  // to the next sheet of a pile, which lies behind

}  // namespace

CollatePicture::CollatePicture() {
  // The height is 32 + 3 * 5 = 47.
  setFixedSize(144, kSheet.height() + kPages * kStep.y());
}

void CollatePicture::SetCollated(bool collated) {
  collated_ = collated;
  update();
}

void CollatePicture::paintEvent(QPaintEvent* /*event*/) {
  const int piles = collated_ ? kCopies : kPages;
  const int sheets = collated_ ? kPages : kCopies;
  QPainter painter(this);
  painter.setPen(isEnabled() ? Qt::black : Qt::gray);
  painter.setBrush(Qt::white);
  for (int pile = 0; pile < piles; ++pile) {
    // The rearmost sheet is painted first, so that nearer ones cover it.
    for (int sheet = sheets - 1; sheet >= 0; --sheet) {
      // Piles begin at 0 and 72, or at 0, 48 and 96.
      const QRect area(QPoint(pile * width() / piles, 0) + sheet * kStep, kSheet);
      painter.drawRect(area);
      painter.drawText(area.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignBottom,
                       QString::number((collated_ ? sheet : pile) + 1));
    }
  }
}

}  // namespace norvex
