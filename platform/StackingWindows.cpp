#include <windows.h>
// after <windows.h>, which it builds on
#include <shellapi.h>

#include <QTimer>
#include <QWidget>

#include "platform/NotificationState.h"
#include "platform/Stacking.h"

namespace {

HWND WindowOf(QWidget& window) { return reinterpret_cast<HWND>(window.winId()); }

// How often a shown window looks at the shell's answer: Windows tells no one when a program goes
// full-screen.
constexpr int WatchMilliseconds = 500;

}  // namespace

// The shell answers at once.
void PrepareFullScreenCheck() {}

// The shell's own answer, for the whole desktop: a full-screen program, a full-screen Direct3D
// game or video, or presentation mode.
bool FullScreenWindowActive(const QRect&) {
  QUERY_USER_NOTIFICATION_STATE state;
  if (SHQueryUserNotificationState(&state) != S_OK) return false;
  return FullScreenState(static_cast<TNotificationState>(state));
}

void SetKeptAbove(QWidget& window, bool above) {
  SetWindowPos(WindowOf(window), above ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PlaceUnderActiveWindow(QWidget& window) {
  HWND active = GetForegroundWindow();
  HWND own = WindowOf(window);
  if (!active || active == own) return;
  SetWindowPos(own, active, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A timer of the window's own that runs only while it is shown.
void WatchActiveWindow(QWidget& window, std::function<bool()> changed) {
  static constexpr const char* name = "ActiveWindowWatch";
  delete window.findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
  if (!changed()) return;
  auto* timer = new QTimer(&window);
  timer->setObjectName(name);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, changed = std::move(changed)] {
    auto* shown = static_cast<QWidget*>(timer->parent());
    if (!shown->isVisible() || !changed()) timer->deleteLater();
  });
  timer->start(WatchMilliseconds);
}
