#include <windows.h>
// after <windows.h>, which it builds on
#include <shellapi.h>

#include <QWidget>

#include "platform/Stacking.h"

// The shell's own answer, for the whole desktop: a full-screen program, a full-screen Direct3D
// game or video, or presentation mode.
bool FullScreenWindowActive(const QRect&) {
  QUERY_USER_NOTIFICATION_STATE state;
  if (SHQueryUserNotificationState(&state) != S_OK) return false;
  return state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN ||
         state == QUNS_PRESENTATION_MODE;
}

void SetKeptAbove(QWidget& window, bool above) {
  SetWindowPos(reinterpret_cast<HWND>(window.winId()), above ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0,
               0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
