#pragma once

// The primary display.
class TScreen {
 public:
  int Width() const;
  int Height() const;
};

extern TScreen* Screen;
