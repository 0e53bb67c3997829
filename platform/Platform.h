#pragma once

#include <string>

// Chooses how the program reaches the window system, before the application object is made:
// on a Wayland session it runs on X11 through XWayland, since it must place its window itself,
// unless the user has chosen a platform with QT_QPA_PLATFORM. Returns one line for the user
// that says what is missing when there is no window system to run on (PlatformX11.cpp), and an
// empty string when the program can start; on Windows there is always one (PlatformWindows.cpp).
std::string SelectWindowSystem();
