#pragma once

class QRect;

// Whether the desktop's active window is full-screen over the given area (a presentation, a
// video, a video call): a window shown there then must not be kept above the others. X11 asks the
// window manager (FullScreenX11.cpp), Windows asks the shell (FullScreenWindows.cpp).
bool FullScreenWindowActive(const QRect& area);
