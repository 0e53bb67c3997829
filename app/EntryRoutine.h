#pragma once

// The entry routine: start-up, the run and the shutdown, in their order; always returns 0.
// There is no command line: the application object sees the program's name only, so that no
// argument (Qt's own -platform, -qwindowgeometry, -stylesheet...) changes anything.
int RunEntryRoutine(char* programName);
