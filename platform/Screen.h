#pragma once

// The primary display. Its top-left corner is where the places of forms are counted from, as on
// Windows, where that corner is the origin of the desktop; elsewhere the primary monitor may
// stand anywhere on the desktop.
class TScreen {
 public:
  int Width() const;
  int Height() const;
  // The primary's top-left corner on the whole desktop.
  int Left() const;
  int Top() const;
};

extern TScreen* Screen;
