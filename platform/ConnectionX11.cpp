#include "platform/ConnectionX11.h"

#include <QGuiApplication>
#include <cstring>
#include <map>
#include <string>
#include <utility>

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// An atom, once the server has it, stands for the name for as long as the server runs: each is
// asked for once. One the server does not know yet is asked for again, as a window manager that
// starts later brings it.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool create) {
  static std::map<std::pair<xcb_connection_t*, std::string>, xcb_atom_t> known;
  auto found = known.find({connection, name});
  if (found != known.end()) return found->second;
  auto cookie = xcb_intern_atom(connection, create ? 0 : 1, std::strlen(name), name);
  auto reply = Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  if (atom != XCB_ATOM_NONE) known[{connection, name}] = atom;
  return atom;
}
