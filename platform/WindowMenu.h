#pragma once

class QWidget;

// The window menu of a pop-up window, on its taskbar entry, offers Restore, Minimize and Close,
// never Move, Size or Maximize: Windows takes them out of the window's system menu
// (WindowMenuWindows.cpp), X11 tells the window manager which functions the window allows
// (WindowMenuX11.cpp). Called before each show of the window, since the window system may write
// its own defaults when it makes the window anew.
void LimitWindowMenu(QWidget& window);
