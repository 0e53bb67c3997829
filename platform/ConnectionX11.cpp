#include "platform/ConnectionX11.h"

#include <QGuiApplication>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

namespace {

using TKnownAtoms = std::map<std::pair<xcb_connection_t*, std::string>, xcb_atom_t>;

// The names that the program's X11 code asks for. The first call asks the server for all of them
// at once: one round trip at the first show instead of one for each.
constexpr const char* ProgramAtoms[] = {"_NET_ACTIVE_WINDOW",       "_NET_WM_STATE",
                                        "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE",
                                        "_NET_RESTACK_WINDOW",      "_MOTIF_WM_HINTS"};

void AskForProgramAtoms(xcb_connection_t* connection, TKnownAtoms& known) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const char* name : ProgramAtoms)
    cookies.push_back(xcb_intern_atom(connection, 1, std::strlen(name), name));
  for (std::size_t at = 0; at < cookies.size(); ++at) {
    auto reply = Owned(xcb_intern_atom_reply(connection, cookies[at], nullptr));
    if (reply && reply->atom != XCB_ATOM_NONE) known[{connection, ProgramAtoms[at]}] = reply->atom;
  }
}

}  // namespace

// An atom, once the server has it, stands for the name for as long as the server runs: each is
// asked for once. One the server does not know yet is asked for again, as a window manager that
// starts later brings it.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool create) {
  static TKnownAtoms known;
  static xcb_connection_t* asked = nullptr;
  if (asked != connection) {
    asked = connection;
    AskForProgramAtoms(connection, known);
  }
  auto found = known.find({connection, name});
  if (found != known.end()) return found->second;
  auto cookie = xcb_intern_atom(connection, create ? 0 : 1, std::strlen(name), name);
  auto reply = Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  if (atom != XCB_ATOM_NONE) known[{connection, name}] = atom;
  return atom;
}
