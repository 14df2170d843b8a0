#include "platform/desktop/qt/gui_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <clocale>
#include <csignal>

namespace norvex {
namespace {

constexpr int kProbeMilliseconds = 15000;

bool NamesADisplay() {
  return !std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                              qEnvironmentVariableIsEmpty);
}

// A child process that starts Qt in our place. It stays connected while the object lives, because an X server
// resets itself, and refuses connections for a moment, when its last client leaves.
class DisplayProbe {
 public:
  DisplayProbe(int count, char** arguments) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
    child_ = fork();
    if (child_ == 0) Connect(count, arguments, ends[1]);
    close(ends[1]);
    pollfd answer{.fd = ends[0], .events = POLLIN};
    connected_ = poll(&answer, 1, kProbeMilliseconds) == 1 && (answer.revents & POLLIN) != 0;
    close(ends[0]);
  }

  ~DisplayProbe() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }

  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  bool Connected() const { return connected_; }

 private:
  [[noreturn]] static void Connect(int count, char** arguments, int answer) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
      if (type == QtFatalMsg) _exit(1);
    });
    const QGuiApplication application(count, arguments);
    if (QGuiApplication::primaryScreen() && write(answer, "y", 1) == 1) pause();
    _exit(0);
  }

  pid_t child_ = 0;
  bool connected_ = false;
};

}  // namespace

GuiSession::GuiSession(std::string programName, WithoutDisplay fallback)
    : programName_(std::move(programName)), arguments_{programName_.data()} {
  if (QCoreApplication::instance()) return;
  if (NamesADisplay()) {
    const DisplayProbe probe(argumentCount_, arguments_.data());
    if (probe.Connected()) Start();
  }
  if (application_ || fallback == WithoutDisplay::kNoWidgets) return;
  offScreen_ = true;
  // Qt would complain on standard error about windows that nobody sees.
  QLoggingCategory::setFilterRules("*.warning=false");
  for (const char* word : {"-platform", "offscreen"}) arguments_[argumentCount_++] = const_cast<char*>(word);
  Start();
}

void GuiSession::Start() {
  application_ = std::make_unique<QApplication>(argumentCount_, arguments_.data());
  // Qt adopts the user's locale, whose decimal comma must not reach a document's markup.
  std::setlocale(LC_NUMERIC, "C");
}

GuiSession::~GuiSession() = default;

bool GuiSession::HasDisplay() const {
  return !offScreen_ && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace norvex
