#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>
#include <string_view>

class QApplication;

namespace norvex {

// What a session offers when there is no display: nothing, or widgets that nobody will see.
enum class WithoutDisplay { kNoWidgets, kHiddenWidgets };

// Makes windows possible for as long as it lives, if they can be had at all. Qt ends the process when it
// cannot reach the display; this finds that out beforehand. A QApplication that exists already is used as it
// is. Every widget must be gone before the session is.
class GuiSession {
 public:
  explicit GuiSession(std::string programName, WithoutDisplay fallback = WithoutDisplay::kNoWidgets);
  ~GuiSession();
  GuiSession(const GuiSession&) = delete;
  GuiSession& operator=(const GuiSession&) = delete;

  bool HasDisplay() const;

 private:
  void Start();

  bool offScreen_ = false;
  // Qt keeps references to these.
  std::string programName_;
  int argumentCount_ = 1;
  std::array<char*, 4> arguments_;
  std::unique_ptr<QApplication> application_;
};

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace norvex
