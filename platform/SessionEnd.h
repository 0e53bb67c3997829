#pragma once

#include <functional>

// Turns the end of a desktop session into a call on the event loop's thread, so that the program
// can shut down in order instead of being killed: the signals SIGTERM, SIGHUP and SIGINT on Unix
// (SessionEndUnix.cpp), the system's end-of-session messages on Windows (SessionEndWindows.cpp).
void WatchSessionEnd(std::function<void()> onSessionEnd);
void StopWatchingSessionEnd();
