/*
 * Shows errors, status text and the table picker as Qt windows while the session has a display,
 * and leaves them to the terminal base class when it has not. An error goes to the base class in
 * either case. The status text lives in one label, made when first needed and removed by an empty
 * text or an error box.
 */
#include "platform/desktop/qt/qt_desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace norvex {
namespace {

constexpr int kStatusMargin = 10;

std::unique_ptr<QLabel> NewStatusWindow() {
  auto label = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
  label->setTextFormat(Qt::PlainText);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setMargin(kStatusMargin);
  return label;
}

}  // namespace

QtDesktop::QtDesktop(const std::string& programName, WithoutDisplay fallback)
    : TerminalDesktop(programName), session_(programName, fallback) {}

// Defined here because the header only declares QLabel, which unique_ptr must see whole to delete.
QtDesktop::~QtDesktop() = default;

void QtDesktop::ShowError(std::string_view text) {
  TerminalDesktop::ShowError(text);
  if (!HasDisplay()) return;
  status_.reset();
  QMessageBox box(QMessageBox::Critical, "Error", ToQString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtDesktop::ShowStatus(std::string_view text) {
  if (!HasDisplay()) return TerminalDesktop::ShowStatus(text);
  if (text.empty()) return status_.reset();
  if (!status_) status_ = NewStatusWindow();
  if (status_->text() == ToQString(text)) return;
  status_->setText(ToQString(text));
  status_->adjustSize();
  const QPoint corner = status_->screen()->availableGeometry().topRight();
  status_->move(corner + QPoint(-status_->width() - kStatusMargin, kStatusMargin));
  status_->show();
  // Paints the label now, as the caller may be busy for long before any event loop runs. User
  // input waits, so no click can start other work in between.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::optional<std::string> QtDesktop::PickTable() {
  if (!HasDisplay()) return TerminalDesktop::PickTable();
  const QString path =
      QFileDialog::getOpenFileName(QApplication::activeWindow(), "Open table", {}, "Tables (*.dbf *.DBF)");
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace norvex
