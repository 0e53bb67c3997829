#pragma once

#include <functional>

class QRect;
class QWidget;

// A pop-up window is kept above the user's work, but never over a full-screen window that the
// user is looking at (a presentation, a video, a video call). X11 asks the window manager
// (StackingX11.cpp), Windows asks the shell (StackingWindows.cpp).

// Whether the desktop's active window is full-screen over the given area.
bool FullScreenWindowActive(const QRect& area);

// Starts the check of FullScreenWindowActive ahead of other work: the window system answers
// meanwhile.
void PrepareFullScreenCheck();

// Puts a top-level window above the normal windows, or among them: a hidden one for its next show,
// a shown one at once.
void SetKeptAbove(QWidget& window, bool above);

// Puts a shown window among the normal windows just under the desktop's active window.
void PlaceUnderActiveWindow(QWidget& window);

// While the window is shown, calls changed() whenever the desktop's active window, or the state of
// that window, may have changed, until changed() returns false or the window hides. It is called
// once at once too. A later call for the same window replaces the earlier one.
void WatchActiveWindow(QWidget& window, std::function<bool()> changed);

// The monitor that holds the window's middle.
QRect MonitorOf(const QWidget& window);

// Keeps a shown pop-up window that is kept above out of the way of a full-screen window: when one
// comes up on the window's monitor while it is shown, the window goes under it at once.
void StayUnderFullScreen(QWidget& window);
