#pragma once

// The font database is the largest single piece of the start: on X11 and Wayland it is read on a
// thread of its own while the first window is made and mapped, and the first font used waits for
// it (FontReadingUnix.cpp). Qt's font database is thread-safe. On Windows the first font used
// reads it, as Qt makes its Windows font database at that first use (FontReadingWindows.cpp).
// All are called on the application object's thread: the first before Qt starts a thread of its
// own, the second once the application object is made, the last before that object goes.
void PrepareFontReading();
void StartReadingFonts();
void FinishReadingFonts();
