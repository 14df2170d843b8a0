/*
 * Builds the dialogs' common parts: option groups, modal dialogs with a one-time start action, and
 * helpers that nest widgets in panels. The helpers return widgets without a parent; the layout
 * that takes one in hands it to its own parent, which then deletes it. Nested calls can therefore
 * describe a whole dialog in one expression.
 */
#include "shared/controls/controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

namespace norvex {
namespace {

constexpr int kOffScreenLeft = -5000;

QBoxLayout* Fill(QWidget* parent, QBoxLayout::Direction direction, std::initializer_list<QWidget*> widgets) {
  auto* layout = new QBoxLayout(direction, parent);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  return layout;
}

QWidget* Panel(QBoxLayout::Direction direction, std::initializer_list<QWidget*> widgets) {
  auto* panel = new QWidget;
  Fill(panel, direction, widgets)->setContentsMargins({});
  return panel;
}

}  // namespace

OptionGroup::OptionGroup(std::initializer_list<const char*> captions, int value) {
  layout_.setContentsMargins({});
  for (const char* caption : captions) {
    auto* option = new QRadioButton(caption);
    if (!layout_.isEmpty()) layout_.addStretch();
    layout_.addWidget(option);
    // The count is taken before the button joins the group, so the first option gets 1. The group
    // reports -1 for no choice, which Value turns into 0.
    buttons_.addButton(option, static_cast<int>(buttons_.buttons().size()) + 1);
  }
  SetValue(value);
}

void OptionGroup::SetValue(int value) {
  // A value without a button, such as 0, leaves the present choice as it is.
  if (auto* option = buttons_.button(value)) option->setChecked(true);
}

void OptionGroup::Watch(const std::function<void(int value)>& action) {
  connect(&buttons_, &QButtonGroup::idToggled, this, [action](int value, bool chosen) {
    // A change toggles two buttons, the old one off and the new one on; only the latter is passed
    // on.
    if (chosen) action(value);
  });
  action(Value());
}

void OptionGroup::Accompany(int option, QWidget* widget) {
  // Stretches count as layout items: options 1, 2 and 3 start at indexes 0, 2 and 4, so a widget
  // for option 2 goes to index 3.
  layout_.insertWidget(layout_.indexOf(buttons_.button(option)) + 1, widget);
  Watch([option, widget](int value) { widget->setEnabled(value == option); });
}

ModalDialog::ModalDialog(const char* caption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(caption);
  setModal(true);
}

void ModalDialog::KeepOffScreen() {
  // A window manager would pull a window that is merely moved away back into sight.
  setAttribute(Qt::WA_DontShowOnScreen);
  move(kOffScreenLeft, 0);
}

void ModalDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // exec() shows the dialog before it starts its event loop. The zero timer waits for that loop,
  // so that an Activate that accepts the dialog has a loop to end.
  if (!std::exchange(activated_, true)) QTimer::singleShot(0, this, [this] { Activate(); });
}

QPushButton* ModalDialog::NewButton(const char* caption, const std::function<void()>& action) {
  auto* button = new QPushButton(caption, this);
  // Otherwise Enter in a text box could click a button that merely comes first in the dialog.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, action);
  return button;
}

void OptionsDialog::Arrange(std::initializer_list<QWidget*> widgets) {
  ArrangeDialog(*this, widgets, cmdOk, cmdCancel);
}

void ArrangeDialog(QDialog& dialog, std::initializer_list<QWidget*> widgets, QPushButton* ok,
                   QPushButton* cancel) {
  QBoxLayout* layout = Fill(&dialog, QBoxLayout::TopToBottom, widgets);
  layout->addWidget(Row({ok, cancel}), 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ok->setDefault(true);
}

QSpinBox* NewSpinner(int least, int most) {
  auto* spinner = new QSpinBox;
  // The box starts at 0 and is moved into the range, so a range from 1 starts at 1.
  spinner->setRange(least, most);
  return spinner;
}

QWidget* Row(std::initializer_list<QWidget*> widgets) {
  return Panel(QBoxLayout::LeftToRight, widgets);
}

QWidget* Stack(std::initializer_list<QWidget*> widgets) {
  return Panel(QBoxLayout::TopToBottom, widgets);
}

QWidget* Labelled(std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* panel = new QWidget;
  auto* layout = new QFormLayout(panel);
  layout->setContentsMargins({});
  for (const auto& [label, widget] : rows) layout->addRow(label, widget);
  return panel;
}

QWidget* Frame(const char* title, std::initializer_list<QWidget*> widgets) {
  auto* frame = new QGroupBox(title);
  Fill(frame, QBoxLayout::TopToBottom, widgets);
  return frame;
}

std::string TrimmedText(const QLineEdit* box) {
  return box->text().trimmed().toStdString();
}

}  // namespace norvex
