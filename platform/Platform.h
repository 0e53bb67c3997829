#pragma once

// Chooses how the program reaches the window system, before the application object is made:
// on a Wayland session it runs on X11 through XWayland, since it must place its window itself,
// unless the user has chosen a platform with QT_QPA_PLATFORM.
void SelectWindowSystem();
