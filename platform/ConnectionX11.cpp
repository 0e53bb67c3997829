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

// The names that the program's X11 code asks for, all asked for at once, in one round trip.
constexpr const char* ProgramAtoms[] = {"_NET_ACTIVE_WINDOW",       "_NET_WM_STATE",
                                        "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE",
                                        "_NET_RESTACK_WINDOW",      "_MOTIF_WM_HINTS"};

struct TAtomRequests {
  xcb_connection_t* Connection = nullptr;
  std::vector<xcb_intern_atom_cookie_t> Cookies;
};

TKnownAtoms Known;
xcb_connection_t* Collected = nullptr;
TAtomRequests Asked;

void SendProgramAtomRequests(xcb_connection_t* connection) {
  Asked = {connection, {}};
  for (const char* name : ProgramAtoms)
    Asked.Cookies.push_back(xcb_intern_atom(connection, 1, std::strlen(name), name));
}

void CollectProgramAtoms(xcb_connection_t* connection) {
  Collected = connection;
  if (Asked.Connection != connection) SendProgramAtomRequests(connection);
  for (std::size_t at = 0; at < Asked.Cookies.size(); ++at) {
    auto reply = Owned(xcb_intern_atom_reply(connection, Asked.Cookies[at], nullptr));
    if (reply && reply->atom != XCB_ATOM_NONE) Known[{connection, ProgramAtoms[at]}] = reply->atom;
  }
  Asked = {};
}

}  // namespace

void AskForProgramAtoms() {
  xcb_connection_t* connection = Connection();
  if (!connection || Asked.Connection == connection || Collected == connection) return;
  SendProgramAtomRequests(connection);
  xcb_flush(connection);
}

// An atom, once the server has it, stands for the name for as long as the server runs: each is
// asked for once. One the server does not know yet is asked for again, as a window manager that
// starts later brings it.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool create) {
  if (Collected != connection) CollectProgramAtoms(connection);
  auto found = Known.find({connection, name});
  if (found != Known.end()) return found->second;
  auto cookie = xcb_intern_atom(connection, create ? 0 : 1, std::strlen(name), name);
  auto reply = Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  if (atom != XCB_ATOM_NONE) Known[{connection, name}] = atom;
  return atom;
}
