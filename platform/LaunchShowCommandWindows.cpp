#include <windows.h>

#include "platform/LaunchShowCommand.h"

// Qt's own entry point drops the show command that Windows passes to a program's WinMain; the
// same command stays in the start-up information, where the starter put it.
int LaunchShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);
  return startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : SW_SHOWNORMAL;
}
