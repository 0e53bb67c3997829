#pragma once

// The states of a form's window.
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// The show commands of a start that ask for a state of their own.
inline constexpr int swShowMaximized = 3;
inline constexpr int swShowMinNoActive = 7;

// The state a show command asks for: maximized (3), minimized without activation (7); every other
// command, the plain minimized one of `start /min` among them, gives the normal state.
TWindowState WindowStateOfShowCommand(int showCommand);

// The show command that the program was launched with: on Windows the one its starter passed in
// the start-up information (LaunchShowCommandWindows.cpp); elsewhere a start has none, and this is
// the normal one (LaunchShowCommandUnix.cpp).
int LaunchShowCommand();
