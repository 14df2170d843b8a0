#pragma once

#include <memory>

#include "platform/desktop/qt/gui_session.h"
#include "platform/desktop/terminal_desktop.h"

class QLabel;

namespace norvex {

// The desktop of a program that may open windows: real message boxes, table picker and status text. Without a
// usable display it is the terminal's. It holds a GuiSession.
class QtDesktop : public TerminalDesktop {
 public:
  explicit QtDesktop(const std::string& programName, WithoutDisplay fallback = WithoutDisplay::kNoWidgets);
  ~QtDesktop() override;

  bool HasDisplay() const { return session_.HasDisplay(); }

  // The text also goes to standard error, where it outlasts the box.
  void ShowError(std::string_view text) override;
  void ShowStatus(std::string_view text) override;
  std::optional<std::string> PickTable() override;

 private:
  GuiSession session_;
  std::unique_ptr<QLabel> status_;
};

}  // namespace norvex
