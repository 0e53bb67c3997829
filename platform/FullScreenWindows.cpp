// The shell's own answer: a full-screen program, a full-screen Direct3D game or video, or
// presentation mode.
#include <shellapi.h>
#include <windows.h>

#include "platform/FullScreen.h"

bool FullScreenWindowActive(const QRect&) {
  QUERY_USER_NOTIFICATION_STATE state;
  if (SHQueryUserNotificationState(&state) != S_OK) return false;
  return state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN ||
         state == QUNS_PRESENTATION_MODE;
}
