/*
 * Sorts the shell's notification states into two nested groups: each full-screen state is also a
 * quiet one.
 */
#include "platform/NotificationState.h"

bool FullScreenState(TNotificationState state) {
  return state == TNotificationState::Busy || state == TNotificationState::RunningFullScreen3D ||
         state == TNotificationState::PresentationMode;
}

bool QuietState(TNotificationState state) {
  return FullScreenState(state) || state == TNotificationState::QuietTime;
}
