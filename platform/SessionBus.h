#pragma once

// Starts the connection to the desktop's session bus in the background (SessionBusUnix.cpp), while
// the forms are made: Qt's accessibility support asks for it when the ticker is first shown, and
// the ticker would wait for it before its first paint. Nothing to do on Windows
// (SessionBusWindows.cpp).
void ConnectSessionBusInBackground();
