#include "platform/ConnectionX11.h"

#include <QGuiApplication>
#include <cstring>

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool create) {
  auto cookie = xcb_intern_atom(connection, create ? 0 : 1, std::strlen(name), name);
  auto reply = Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}
