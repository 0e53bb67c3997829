#pragma once

class QRect;
class QWidget;

// A pop-up window is kept above the user's work, but never over a full-screen window that the
// user is looking at (a presentation, a video, a video call). X11 asks the window manager
// (StackingX11.cpp), Windows asks the shell (StackingWindows.cpp).

// Whether the desktop's active window is full-screen over the given area.
bool FullScreenWindowActive(const QRect& area);

// Puts a top-level window above the normal windows, or among them: a hidden one for its next show,
// a shown one at once.
void SetKeptAbove(QWidget& window, bool above);
