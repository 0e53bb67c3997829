#pragma once

#include <functional>

// Turns the signals that end a desktop session (SIGTERM, SIGHUP, SIGINT) into a call on the event
// loop's thread, so that the program can shut down in order instead of being killed.
void WatchSessionEnd(std::function<void()> onSessionEnd);
void StopWatchingSessionEnd();
