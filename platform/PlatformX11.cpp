#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

#include "platform/LayerSurface.h"
#include "platform/Platform.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool CanOpenDisplay(const char* name) {
  xcb_connection_t* connection = xcb_connect(name, nullptr);
  bool opened = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return opened;
}

}  // namespace

std::string SelectWindowSystem() {
  bool userPlatform = Set("QT_QPA_PLATFORM");
  // The ticker may be a layer surface of the compositor; Qt's windows stay on XWayland all the
  // same.
  std::string forced = ChooseLayerSurfaces(userPlatform);
  if (!forced.empty() || userPlatform) return forced;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  bool wayland = (session && std::strcmp(session, "wayland") == 0) || Set("WAYLAND_DISPLAY");
  if (!Set("DISPLAY")) {
    if (wayland)
      return "Tarvoni needs XWayland: this Wayland session has no X server (DISPLAY is unset); "
             "install XWayland or turn it on in the desktop's settings, then start Tarvoni again.";
    return "Tarvoni needs an X server: DISPLAY is unset; start it from a desktop session.";
  }
  const char* display = std::getenv("DISPLAY");
  if (!CanOpenDisplay(display))
    return std::string("Tarvoni cannot open the X display \"") + display +
           "\" (DISPLAY): no X server answers there; start it from a running desktop session.";
  if (wayland) qputenv("QT_QPA_PLATFORM", "xcb");
  return {};
}
