#include <windows.h>
// after <windows.h>, which it builds on
#include <shellapi.h>

#include "platform/DoNotDisturb.h"
#include "platform/NotificationState.h"

static_assert(static_cast<int>(TNotificationState::NotPresent) == QUNS_NOT_PRESENT);
static_assert(static_cast<int>(TNotificationState::Busy) == QUNS_BUSY);
static_assert(static_cast<int>(TNotificationState::RunningFullScreen3D) ==
              QUNS_RUNNING_D3D_FULL_SCREEN);
static_assert(static_cast<int>(TNotificationState::PresentationMode) == QUNS_PRESENTATION_MODE);
static_assert(static_cast<int>(TNotificationState::AcceptsNotifications) ==
              QUNS_ACCEPTS_NOTIFICATIONS);
// Quiet time (6) and a store app (7) are named by the shell's header only for newer Windows
// targets; the values are the shell's all the same.

bool UserAsksNotToBeDisturbed() {
  QUERY_USER_NOTIFICATION_STATE state;
  if (SHQueryUserNotificationState(&state) != S_OK) return false;
  return QuietState(static_cast<TNotificationState>(state));
}
