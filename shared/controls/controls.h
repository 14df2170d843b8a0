// What the dialogs are built from.
#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <initializer_list>
#include <string>

namespace norvex {

// Options of which one can be chosen. They count from 1; the value 0 is none.
class OptionGroup : public QWidget {
 public:
  OptionGroup(std::initializer_list<const char*> captions, int value);

  int Value() const { return std::max(buttons_.checkedId(), 0); }
  void SetValue(int value);
  QAbstractButton* Option(int value) const { return buttons_.button(value); }
  // Calls the action now and after every change, whether by the user or by code.
  void Watch(const std::function<void(int value)>& action);
  // Puts a widget after an option, enabled only while that option is chosen.
  void Accompany(int option, QWidget* widget);

 private:
  QHBoxLayout layout_{this};
  QButtonGroup buttons_;
};

class ModalDialog : public QDialog {
 protected:
  ModalDialog(const char* caption, QWidget* parent);

  // The dialog runs as ever, but no window of it reaches the screen.
  void KeepOffScreen();
  // Called once, from the event loop, when the dialog has first been shown.
  virtual void Activate() {}
  void showEvent(QShowEvent* event) override;

  QPushButton* NewButton(const char* caption, const std::function<void()>& action);

 private:
  bool activated_ = false;
};

// exec() answers Accepted after Ok, and Rejected after Cancel or a close by the frame.
class OptionsDialog : public ModalDialog {
 public:
  QPushButton* const cmdOk = NewButton("Ok", [this] { accept(); });
  QPushButton* const cmdCancel = NewButton("Cancel", [this] { reject(); });

 protected:
  using ModalDialog::ModalDialog;

  void Arrange(std::initializer_list<QWidget*> widgets);
};

// Stacks the widgets above the two buttons.
void ArrangeDialog(QDialog& dialog, std::initializer_list<QWidget*> widgets, QPushButton* ok,
                   QPushButton* cancel);

QSpinBox* NewSpinner(int least, int most);

// Widgets side by side, and one below the other.
QWidget* Row(std::initializer_list<QWidget*> widgets);
QWidget* Stack(std::initializer_list<QWidget*> widgets);
// Each widget to the right of its label.
QWidget* Labelled(std::initializer_list<std::pair<const char*, QWidget*>> rows);
QWidget* Frame(const char* title, std::initializer_list<QWidget*> widgets);

std::string TrimmedText(const QLineEdit* box);

}  // namespace norvex
