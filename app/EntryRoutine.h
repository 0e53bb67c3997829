#pragma once

// The entry routine: start-up, the run and the shutdown, in their order; returns 0 after every
// orderly end, and 1 when there is no window system to run on, which it says on stderr.
// There is no command line: the application object sees the program's name only, so that no
// argument (Qt's own -platform, -qwindowgeometry, -stylesheet...) changes anything.
int RunEntryRoutine(char* programName);
