#pragma once

// Whether the user has asked the desktop not to be disturbed: GNOME's switch that turns off
// notification banners, or the notification server's Inhibited state of KDE Plasma and other
// desktops (DoNotDisturbUnix.cpp); Windows's quiet time, presentation mode or a busy full-screen
// program (DoNotDisturbWindows.cpp). False where no desktop service says so. Asked afresh at each
// call, so that a change is seen at once.
bool UserAsksNotToBeDisturbed();
