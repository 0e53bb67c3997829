/*
 * Picks Qt's window system on X11 and Wayland desktops and explains a start that fails.
 * SelectWindowSystem comes first and settles the environment that Qt will read. A
 * TWindowSystemStart then diverts Qt's messages to HoldMessage, which stores them under HeldLock
 * until a fatal one arrives or the object is destroyed.
 */
#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/ConnectionX11.h"
#include "platform/LayerSurface.h"
#include "platform/Platform.h"

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool CanOpenDisplay(const char* name) {
  xcb_connection_t* connection = xcb_connect(name, nullptr);
  bool opened = !xcb_connection_has_error(connection);
  // xcb_connect returns a connection object even on failure, and that has to be freed as well.
  xcb_disconnect(connection);
  return opened;
}

// A message of Qt's, kept with the context it came with.
struct THeldMessage {
  QtMsgType Type;
  // Copied, because the pointers in Qt's context need not outlive the handler's call.
  std::string File, Function, Category;
  int Line;
  QString Text;
};

std::mutex HeldLock;
std::vector<THeldMessage> Held;
QtMessageHandler QtHandler = nullptr;

std::string TextOf(const char* text) { return text ? text : ""; }
// Undoes TextOf: a null was stored as an empty string and goes back to Qt as null.
const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The caller holds HeldLock.
void PassHeldMessages() {
  for (const THeldMessage& message : Held) {
    QMessageLogContext context(TextOrNull(message.File), message.Line, TextOrNull(message.Function),
                               TextOrNull(message.Category));
    if (QtHandler) QtHandler(message.Type, context, message.Text);
  }
  Held.clear();
}

// Qt on X11 fails to start only when it cannot reach its display, or its libraries: the display
// is tried to tell which.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::lock_guard lock(HeldLock);
  if (type != QtFatalMsg) {
    Held.push_back({type, TextOf(context.file), TextOf(context.function), TextOf(context.category),
                    context.line, text});
    return;
  }
  QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  if ((platform.isEmpty() || platform == "xcb") && display && !CanOpenDisplay(display)) {
    std::fprintf(stderr,
                 "Tarvoni cannot open the X display \"%s\" (DISPLAY): no X server answers there; "
                 "start it from a running desktop session.\n",
                 display);
    // Flushed by hand, as _Exit runs no destructors or exit handlers and need not flush streams.
    // Returning instead would let Qt abort the program after its fatal message.
    std::fflush(stderr);
    std::_Exit(1);
  }
  // The held messages go first, so that the fatal one keeps its place after them.
  PassHeldMessages();
  if (QtHandler) QtHandler(type, context, text);
}

}  // namespace

std::string SelectWindowSystem() {
  bool userPlatform = Set("QT_QPA_PLATFORM");
  // The ticker may be a layer surface of the compositor; Qt's windows stay on XWayland all the
  // same.
  std::string forced = ChooseLayerSurfaces(userPlatform);
  // A message for the user ends the choice here, and so does a platform that the user has set.
  if (!forced.empty() || userPlatform) return forced;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  bool wayland = (session && std::strcmp(session, "wayland") == 0) || Set("WAYLAND_DISPLAY");
  if (!Set("DISPLAY")) {
    if (wayland)
      return "Tarvoni needs XWayland: this Wayland session has no X server (DISPLAY is unset); "
             "install XWayland or turn it on in the desktop's settings, then start Tarvoni again.";
    return "Tarvoni needs an X server: DISPLAY is unset; start it from a desktop session.";
  }
  // Set only once DISPLAY is known to be there, since xcb has nothing to connect to without it.
  if (wayland) qputenv("QT_QPA_PLATFORM", "xcb");
  return {};
}

TWindowSystemStart::TWindowSystemStart() { QtHandler = qInstallMessageHandler(HoldMessage); }

TWindowSystemStart::~TWindowSystemStart() {
  // The former handler returns first, so a message logged while the held ones are passed on goes
  // straight to it and does not wait for HeldLock.
  qInstallMessageHandler(QtHandler);
  {
    std::lock_guard lock(HeldLock);
    PassHeldMessages();
  }
  AskForProgramAtoms();
}
