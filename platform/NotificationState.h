#pragma once

// The answers of Windows's SHQueryUserNotificationState, with the shell's values, and what each
// means for a program that pops up windows.
enum class TNotificationState {
  NotPresent = 1,           // a screen saver, a locked screen or another user's session
  Busy = 2,                 // a full-screen program
  RunningFullScreen3D = 3,  // a full-screen Direct3D game or video
  PresentationMode = 4,     // the user's presentation settings
  AcceptsNotifications = 5,
  QuietTime = 6,  // quiet hours or Focus assist
  App = 7,        // a store app in the foreground
};

// Whether a full-screen window is in front of the user.
bool FullScreenState(TNotificationState state);
// Whether the user, or the state of the desktop, asks not to be disturbed.
bool QuietState(TNotificationState state);
