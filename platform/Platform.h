#pragma once

#include <string>

// Chooses how the program reaches the window system, before the application object is made:
// on a Wayland session it runs on X11 through XWayland, since it must place its window itself,
// unless the user has chosen a platform with QT_QPA_PLATFORM. Returns one line for the user
// that says what is missing when there is no window system to run on (PlatformX11.cpp), and an
// empty string when the program can start; on Windows there is always one (PlatformWindows.cpp).
std::string SelectWindowSystem();

// Held while the Qt application object is made. Qt ends the program when it cannot reach the
// window system; where the reason is an X display that no server answers, the user gets one line
// that says so instead of Qt's messages, and exit code 1. Qt's messages of the meantime are
// passed on when the object is made. The display is tried only then, so that a start that
// succeeds opens one connection, Qt's. Once the object is made, the X server is asked for the
// atoms that the program uses, to answer while the start-up goes on.
class TWindowSystemStart {
 public:
  TWindowSystemStart();
  ~TWindowSystemStart();
  TWindowSystemStart(const TWindowSystemStart&) = delete;
  TWindowSystemStart& operator=(const TWindowSystemStart&) = delete;
};
