#pragma once

#include <QWidget>

namespace norvex {

// Two copies of three pages, numbered in the order in which they come out.
class CollatePicture : public QWidget {
 public:
  CollatePicture();

  void SetCollated(bool collated);

 private:
  void paintEvent(QPaintEvent* event) override;

  bool collated_ = true;
};

}  // namespace norvex
