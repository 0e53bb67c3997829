/*
 * Points Qt at X11 on a Wayland session that also offers an X display, unless QT_QPA_PLATFORM is
 * already set, even to nothing.
 */
#include "platform/Platform.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

void SelectWindowSystem() {
#ifdef Q_OS_LINUX
  if (std::getenv("QT_QPA_PLATFORM")) return;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  bool wayland =
      (session && std::strcmp(session, "wayland") == 0) || std::getenv("WAYLAND_DISPLAY");
  if (wayland && std::getenv("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
#endif
}
